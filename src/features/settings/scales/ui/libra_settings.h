#pragma once

#include "features/settings/scales/libra_settings_controller.h"
#include "screen/main_layout.h"

#include <QPointer>

class MainButton;
class QLabel;
class QPushButton;
class StatusMark;
class TextInput;

// "/libra_settings": choose a scale from the list sheet, check that the scale vendor's utility is
// installed, and send the label texts to the chosen scale.
class LibraSettings : public MainLayout {
    Q_OBJECT
public:
    explicit LibraSettings(QWidget* parent = nullptr);

    LibraSettingsController* controller() const { return controller_; }
    QPushButton* listButton() const { return list_; }
    QLabel* chosenLabel() const { return chosen_; }
    QPushButton* checkButton() const { return check_; }
    StatusMark* mark() const { return mark_; }
    QWidget* labelTexts() const { return texts_; }
    MainButton* saveButton() const { return save_; }

    void openList();

private:
    LibraSettings(QWidget* body, QWidget* parent);
    void redraw();

    QPointer<LibraSettingsController> controller_;
    QPushButton* list_;
    QLabel* chosen_;
    QPushButton* check_;
    StatusMark* mark_;
    QWidget* texts_;
    TextInput* labelTitle_;
    TextInput* reclameString_;
    TextInput* shopName_;
    MainButton* save_;
};
