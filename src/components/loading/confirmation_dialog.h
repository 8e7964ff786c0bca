#pragma once

#include "components/custom_block/dialog_frame.h"

#include <functional>
#include <optional>

class MainButton;

// "Are you sure?" with a confirming and a cancelling button. The answer is true (confirm), false
// (cancel) or none: a press outside closes it only when it is dismissable, and then gives none,
// which callers take as a cancel.
class ConfirmationDialog : public DialogFrame {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<bool> answer)>;

    static ConfirmationDialog* ask(QWidget* inside, const QString& title, bool dismissable, QObject* context,
                                   Done done);

    MainButton* confirmButton() const { return confirm_; }
    MainButton* cancelButton() const { return cancel_; }

protected:
    QRect boxGeometry() const override;

private:
    ConfirmationDialog(QWidget* inside, const QString& title);

    MainButton* confirm_ = nullptr;
    MainButton* cancel_ = nullptr;
};
