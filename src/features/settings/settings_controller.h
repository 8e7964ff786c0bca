#pragma once

#include "features/base/base_utils.h"

#include <QString>

#include <optional>

class QJsonValue;

// The main settings page: the single-title flag and the language of this workstation, the
// company's logo, and the company's service and waiter percents kept by the auth service.
//
// A percent goes to the server only when it was loaded and then changed, and only once it reads
// as a number from 0 to 100: a failed load never turns into a save of empty texts that would wipe
// both settings, and nothing is sent before every value was checked.
class SettingsController : public BaseUtils {
    Q_OBJECT
public:
    explicit SettingsController(QObject* parent = nullptr);

    void onInit() override;

    bool singleTitle() const { return singleTitle_; }
    void setSingleTitle(bool value);
    const QString& lang() const { return lang_; }
    void setLang(const QString& code);
    const std::optional<QString>& logo() const { return logo_; }
    // A cancelled chooser (none) forgets the picked file.
    void setLogo(const std::optional<QString>& file);
    const QString& percent() const { return percent_.text; }
    void setPercent(const QString& text);
    const QString& waiterPercent() const { return waiterPercent_.text; }
    void setWaiterPercent(const QString& text);

    // Whether the company settings came; until then the percents cannot be changed.
    bool settingsLoaded() const { return loaded_; }

    void getSettings();
    // Checks, confirms, stores the preferences, then sends the logo and the changed percents;
    // the home page follows once the server took everything.
    void saveSettings();

    // A percent as the server keeps it: a number from 0 to 100 typed with a point.
    static bool validPercent(const QString& text);

private:
    struct Percent {
        QString text;
        QString loaded;
        bool changed() const { return text != loaded; }
    };

    void applyLoaded(const QJsonValue& settings);
    void store();

    bool singleTitle_;
    QString lang_;
    std::optional<QString> logo_;
    Percent percent_;
    Percent waiterPercent_;
    bool loaded_ = false;
};
