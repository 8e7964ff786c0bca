#pragma once

#include "screen/main_layout.h"

#include "utils/service_locator.h"

#include <QPointer>

#include <memory>

#include "features/base/base_utils.h"

class FilledButton;

// The frame of a warehouse document page: the main layout with a round floating button, and the
// page's controller made ready once the first frame is on screen.
class DocumentPage : public MainLayout {
    Q_OBJECT
public:
    // A round floating button showing the icon in white.
    static FilledButton* floatingButton(const QString& iconName);

    FilledButton* actionButton() const { return action_; }

protected:
    DocumentPage(QWidget* body, FilledButton* action, QWidget* parent = nullptr);

    // Registers the page's controller with this page as its scope (after the frame, whose title
    // its onInit sets); its onReady runs after the first frame.
    template <class Controller> Controller* registerController(std::unique_ptr<Controller> controller)
    {
        Controller* registered = services().put(std::move(controller), false, this);
        controller_ = registered;
        return registered;
    }

    void showEvent(QShowEvent* event) override;

private:
    FilledButton* action_;
    QPointer<BaseUtils> controller_;
    bool readySent_ = false;
};
