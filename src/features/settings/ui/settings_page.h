/*
 * Declares a page that shows the settings controller's values and passes edits on to it. The
 * accessors give out the page's widgets and its controller without passing on ownership.
 */
#pragma once

#include "features/settings/settings_controller.h"
#include "screen/main_layout.h"

#include <QPointer>

class CustomCheckbox;
class DropdownInput;
class FilePickerInput;
class QPushButton;

class TextInput;

// "/settings": the single-title flag, the language, the company's logo and the two percents,
// saved by the floating check button.
class SettingsPage : public MainLayout {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);

    // Null once the controller is destroyed, as it is held by a QPointer.
    SettingsController* controller() const { return controller_; }
    CustomCheckbox* singleTitle() const { return singleTitle_; }
    DropdownInput* language() const { return language_; }
    FilePickerInput* logo() const { return logo_; }
    TextInput* percent() const { return percent_; }
    TextInput* waiterPercent() const { return waiterPercent_; }
    QPushButton* saveButton() const { return save_; }

private:
    // Takes the body and the button ready made, so they can go to the frame and still be used
    // here.
    SettingsPage(QWidget* body, QPushButton* save, QWidget* parent);
    void redraw();

    QPointer<SettingsController> controller_;
    QPushButton* save_;
    CustomCheckbox* singleTitle_;
    DropdownInput* language_;
    FilePickerInput* logo_;
    TextInput* percent_;
    TextInput* waiterPercent_;
};
