/*
 * Holds the state of the scale settings page and sends its label texts. choose() and
 * checkShtrixPrint() change what the page shows and call update(), while saveLibraSettings() sends
 * the three texts to the address of the chosen scale.
 */
#include "features/settings/scales/libra_settings_controller.h"

#include "features/loading/loading_controller.h"
#include "features/settings/vendor_programs.h"
#include "platform/device_apps.h"
#include "repository/rest_client.h"

#include <QJsonObject>
#include <QJsonValue>

LibraSettingsController::LibraSettingsController(QObject* parent) : BaseUtils(parent) {}

void LibraSettingsController::onInit()
{
    setSettingsTitle(QStringLiteral("libra settings"));
}

void LibraSettingsController::choose(const Libra& scale)
{
    // This is a copy, so later changes to the scale list do not reach it.
    chosen_ = scale;
    update();
}

void LibraSettingsController::checkShtrixPrint()
{
    shtrixPrintFound_ = !deviceApps().getAppAllInfo(shtrixPrintPath()).productVersion.isEmpty();
    update();
}

void LibraSettingsController::saveLibraSettings()
{
    // Without a chosen scale there is no address to send to, so the call ends before the loading
    // display is shown.
    if (!chosen_) {
        return;
    }
    loading->showLoading();
    const QJsonObject body{{QStringLiteral("labelTitle"), labelTitle_},
                           {QStringLiteral("reclameString"), reclameString_},
                           {QStringLiteral("shopName"), shopName_}};
    rest->libraSettings({{QStringLiteral("ip"), chosen_->ip}}, body)
        .then(this, [](const ResponseData<QJsonValue>&) {})
        .finally([this] { loading->hideLoading(); });
}
