/*
 * Holds the shared title and the route read at start, and loads the company settings into the
 * globals. onInit reads the route without waiting for the server; onReady then requests the
 * settings, whose answer goes through applySettings. Changes are announced with update().
 */
#include "features/home/home_controller.h"

#include "utils/service_locator.h"
#include "config/globals.h"
#include "features/authentication/authentication_controller.h"
#include "features/loading/loading_controller.h"
#include "ports/navigator.h"
#include "utils/translations.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

HomeController::HomeController(QObject* parent) : BaseUtils(parent), title_(i18n::tr("main dashboard")) {}

void HomeController::onInit()
{
    // Without a registered navigator the route stays unset. It is read just once here, so later
    // navigation does not change it.
    if (auto* navigator = services().find<Navigator>()) {
        currentRoute_ = navigator->currentRoute();
    }
    qInfo().noquote() << "home:" << currentRoute_.value_or(QString());
    update();
}

void HomeController::onReady()
{
    getSettings();
}

void HomeController::setTitle(const QString& title)
{
    // Setting the same title again causes no update.
    if (title_ == title) {
        return;
    }
    title_ = title;
    update();
}

void HomeController::applySettings(const QJsonValue& settings)
{
    // Anything but an array converts to an empty one, so the globals stay as they are.
    for (const QJsonValue& element : settings.toArray()) {
        const QJsonObject setting = element.toObject();
        const QString key = setting.value(QStringLiteral("key")).toString();
        std::optional<double>* target = key == QLatin1String("percent")         ? &globals().percent
                                        : key == QLatin1String("waiterPercent") ? &globals().waiterPercent
                                                                                : nullptr;
        if (!target) {
            continue;
        }
        const QJsonValue value = setting.value(QStringLiteral("value"));
        bool ok = false;
        // The value may be a JSON number or a number written as text. For [percent "12.5",
        // waiterPercent "abc"], percent becomes 12.5 and the walk ends at the second. ok is set
        // only on the text path, so the check below tests isDouble as well.
        const double number = value.isDouble() ? value.toDouble() : value.toString().trimmed().toDouble(&ok);
        if (!value.isDouble() && !ok) {
            return;
        }
        *target = number;
    }
}

void HomeController::getSettings()
{
    rest->companySettings().then(this, [this](const ResponseData<QJsonValue>& response) {
        // A failed or empty answer leaves the earlier figures in place and triggers no update.
        if (response.success == true && response.data && !response.data->toArray().isEmpty()) {
            applySettings(*response.data);
            // Figures computed with the settings (the waiters' shares) may have come first.
            update();
        }
    });
}

void HomeController::signOut()
{
    if (auto* authentication = services().find<AuthenticationController>()) {
        authentication->signOut();
    }
}
