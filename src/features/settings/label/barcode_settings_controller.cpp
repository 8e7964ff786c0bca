/*
 * Checks for the label program and keeps the chosen template path. The path lives in the
 * workstation's box and in globals(), which storedPath() reads, while pickedFile_ holds just the
 * last pick. Each check or choice ends in update().
 */
#include "features/settings/label/barcode_settings_controller.h"

#include "config/globals.h"
#include "features/loading/loading_controller.h"
#include "features/settings/device_boxes.h"
#include "features/settings/vendor_programs.h"
#include "platform/device_apps.h"
#include "utils/translations.h"

BarcodeSettingsController::BarcodeSettingsController(QObject* parent) : BaseUtils(parent) {}

void BarcodeSettingsController::onInit()
{
    setSettingsTitle(QStringLiteral("barcode printer settings"));
}

QString BarcodeSettingsController::storedPath() const
{
    return globals().barcodeFilePath.value_or(QString());
}

void BarcodeSettingsController::checkBartender()
{
    bartenderFound_ = !deviceApps().getAppAllInfo(bartenderPath()).productName.isEmpty();
    update();
}

void BarcodeSettingsController::templateChosen(const std::optional<QString>& file)
{
    if (!file || file->isEmpty()) {
        pickedFile_.reset();
        update();
        return;
    }
    // Disk first: when the write fails, pickedFile_ and the path in globals() keep their former
    // values, so memory does not run ahead of the box.
    if (!deviceBoxes::writeBarcodeFilePath(*file)) {
        loading->showError(i18n::tr("file path could not be saved"));
        update();
        return;
    }
    pickedFile_ = file;
    globals().barcodeFilePath = *file;
    update();
}
