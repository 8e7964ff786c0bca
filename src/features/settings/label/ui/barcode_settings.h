/*
 * Declares a page that leaves its state to a controller: redraw() copies that state into the
 * widgets kept here, and the accessors hand out those same widgets.
 */
#pragma once

#include "features/settings/label/barcode_settings_controller.h"
#include "screen/main_layout.h"

#include <QPointer>

class FilePickerInput;
class QLabel;
class QPushButton;
class StatusMark;

// "/barcode_settings": check that the label program is installed, then choose the label template
// the labels are printed from.
class BarcodeSettings : public MainLayout {
    Q_OBJECT
public:
    explicit BarcodeSettings(QWidget* parent = nullptr);

    BarcodeSettingsController* controller() const { return controller_; }
    QPushButton* checkButton() const { return check_; }
    StatusMark* mark() const { return mark_; }
    QWidget* templateRow() const { return templateRow_; }
    FilePickerInput* picker() const { return picker_; }
    QLabel* pathLabel() const { return path_; }

private:
    BarcodeSettings(QWidget* body, QWidget* parent);
    void redraw();

    // Becomes null when the controller is destroyed, so controller() can return null and the page
    // checks before using it.
    QPointer<BarcodeSettingsController> controller_;
    QPushButton* check_;
    StatusMark* mark_;
    QWidget* templateRow_;
    FilePickerInput* picker_;
    QLabel* path_;
};
