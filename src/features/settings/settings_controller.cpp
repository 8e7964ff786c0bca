/*
 * Holds the edits of the settings page and carries them to the preferences and the server.
 * onInit() sets the title and asks for the company settings; applyLoaded() fills in the percents
 * and sets loaded_, without which no percent is sent. A save goes through saveSettings(), which
 * checks the values and asks for confirmation, and then store(), which applies the workstation's
 * own values at once and queues the server writes one after another. A write that fails ends the
 * chain, and the home page opens only when the chain is complete.
 */
#include "features/settings/settings_controller.h"

#include "config/globals.h"
#include "features/loading/loading_controller.h"
#include "features/settings/vendor_programs.h"
#include "ports/navigator.h"
#include "repository/app_pref_storage_service.h"
#include "repository/rest_client.h"
#include "repository/sequence.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// One write of the save: the next step comes only once the server took it. A refusal keeps the
// page open; one without a message, or a failure nobody reported, is told as a failed save.
template <class T, class Send, class Taken>
Sequence::Step writeStep(SettingsController* context, Send send, Taken taken)
{
    return [context, send = std::move(send), taken = std::move(taken)](Sequence::Next next) {
        QPointer<LoadingController> loading = loadingController();
        send().then(
            context,
            [loading, taken, next = std::move(next)](const ResponseData<T>& response) {
                if (!response.succeeded()) {
                    if (loading) {
                        loading->hideLoading();
                        if (!response.message) {
                            loading->showError(i18n::tr("save failed"));
                        }
                    }
                    // Leaving without next() ends the chain: later writes are not sent, while
                    // those already taken stay in force.
                    return;
                }
                taken(response);
                next();
            },
            [loading] {
                if (loading) {
                    loading->showError(i18n::tr("save failed"));
                }
            });
    };
}

} // namespace

// The edits start as copies of the globals, which keep their values until store().
SettingsController::SettingsController(QObject* parent)
    : BaseUtils(parent), singleTitle_(globals().singleTitle), lang_(globals().lang)
{}

void SettingsController::onInit()
{
    setSettingsTitle(QStringLiteral("settings"));
    getSettings();
}

void SettingsController::setSingleTitle(bool value)
{
    singleTitle_ = value;
    update();
}

void SettingsController::setLang(const QString& code)
{
    lang_ = code;
    update();
}

void SettingsController::setLogo(const std::optional<QString>& file)
{
    logo_ = file && !file->isEmpty() ? file : std::nullopt;
    update();
}

void SettingsController::setPercent(const QString& text)
{
    // No update() here, unlike the setters above: the text comes from the input that already shows
    // it.
    percent_.text = text;
}

void SettingsController::setWaiterPercent(const QString& text)
{
    waiterPercent_.text = text;
}

bool SettingsController::validPercent(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value >= 0 && value <= 100;
}

void SettingsController::getSettings()
{
    rest->companySettings().then(this, [this](const ResponseData<QJsonValue>& response) {
        // Without a success and data, loaded_ is left as it is, so after a failed first load the
        // percents stay read-only on the page and out of the save.
        if (response.success == true && response.data) {
            applyLoaded(*response.data);
        }
    });
}

void SettingsController::applyLoaded(const QJsonValue& settings)
{
    for (const QJsonValue& element : settings.toArray()) {
        const QJsonObject setting = element.toObject();
        const QString key = setting.value(QStringLiteral("key")).toString();
        Percent* target = key == QLatin1String("percent")         ? &percent_
                          : key == QLatin1String("waiterPercent") ? &waiterPercent_
                                                                  : nullptr;
        if (target) {
            const QJsonValue value = setting.value(QStringLiteral("value"));
            // Both texts get the same value, so changed() is false until the user types. The value
            // may come as a number or a string: 12.5 and "12.5" both end up as the text 12.5.
            target->text = target->loaded = value.isDouble() ? QString::number(value.toDouble()) : value.toString();
        }
    }
    loaded_ = true;
    update();
}

void SettingsController::saveSettings()
{
    // Unchanged percents are not sent, so only the changed ones need to read as numbers.
    for (const Percent* field : {&percent_, &waiterPercent_}) {
        if (loaded_ && field->changed() && !validPercent(field->text)) {
            loading->showError(i18n::tr("percent must be a number from 0 to 100"));
            return;
        }
    }
    if (logo_ && !QFileInfo(*logo_).isReadable()) {
        loading->showError(i18n::tr("picture cannot be read"));
        return;
    }
    loading->confirmation(this, [this](std::optional<bool> confirmed) {
        // No answer counts as a no.
        if (confirmed.value_or(false)) {
            store();
        }
    });
}

void SettingsController::store()
{
    loading->showLoading();
    globals().singleTitle = singleTitle_;
    globals().lang = lang_;
    Languages::instance().setCurrent(lang_);
    if (auto* preferences = services().find<AppPrefStorageService>()) {
        preferences->setSingleTitle(singleTitle_);
        preferences->setLang(lang_);
    }

    Sequence steps(this);
    // The company's other fields come from the current user, so without one the logo is not sent.
    if (logo_ && globals().currentUser) {
        FormBody body;
        const QJsonObject company = globals().currentUser->company.toJson();
        for (const QString& key : {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("address"),
                                   QStringLiteral("inn"), QStringLiteral("type")}) {
            body.fields.append({key, company.value(key)});
        }
        body.imagePath = *logo_;
        steps.step(writeStep<Company>(this, [this, body] { return rest->companyUpdate(body); },
                                      [](const ResponseData<Company>& response) {
                                          // Checked again because the reply comes later, when the
                                          // user may be gone.
                                          if (response.data && globals().currentUser) {
                                              globals().currentUser->company = *response.data;
                                          }
                                      }));
    }
    // References are enough for field and global: one is a member and the other belongs to the
    // globals, so both outlive store(). steps is local, but is used only while this lambda is
    // called below.
    const auto sendPercent = [this, &steps](Percent& field, const QString& key, std::optional<double>& global) {
        if (!loaded_ || !field.changed()) {
            return;
        }
        const QString text = field.text.trimmed();
        const QJsonObject body{{QStringLiteral("key"), key}, {QStringLiteral("value"), text}};
        steps.step(writeStep<QJsonValue>(this, [this, body] { return rest->companySettingsUpdate(body); },
                                         [&field, &global, text](const ResponseData<QJsonValue>&) {
                                             // Recorded only after the server took it: if percent
                                             // goes from 10 to 12 and is accepted but the waiter
                                             // percent is refused, loaded becomes 12, and of the
                                             // two percents the next save sends only the waiter's.
                                             field.loaded = text;
                                             global = text.toDouble();
                                         }));
    };
    sendPercent(percent_, QStringLiteral("percent"), globals().percent);
    sendPercent(waiterPercent_, QStringLiteral("waiterPercent"), globals().waiterPercent);
    steps
        .run([this] {
            loading->hideLoading();
            if (auto* navigator = services().find<Navigator>()) {
                navigator->offAll(QStringLiteral("/"));
            }
        })
        .start();
}
