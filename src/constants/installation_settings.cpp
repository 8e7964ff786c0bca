/*
 * Reads the installation's ini file into a settings object and keeps one such object for the whole
 * program. load() picks the path and fromFile() reads the groups, trimming text, resolving
 * certificate paths and converting size limits. Loading does not publish the result:
 * setInstallationSettings() must be called before installationSettings() returns it.
 * plainHttpRefusal() is a separate check that the caller has to ask for.
 */
#include "constants/installation_settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QSettings>
#include <QUrl>

namespace {

InstallationSettings& current()
{
    static InstallationSettings settings;
    return settings;
}

QString trimmedValue(const QSettings& ini, const char* key, const QString& fallback = {})
{
    // The fallback applies only when the key is absent; a key that is present but blank gives an
    // empty string.
    return ini.value(QLatin1String(key), fallback).toString().trimmed();
}

// Plain http is refused unless it stays on this computer.
bool plainHttpOffThisComputer(const QString& address)
{
    const QUrl url(address);
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QString host = url.host();
    // A host name other than localhost does not parse as an IP address, which leaves a null
    // QHostAddress; that is not a loopback, so the name counts as another computer.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0 && !QHostAddress(host).isLoopback();
}

// A size in whole megabytes; the fallback (with a warning naming the key) when it is not a
// positive number.
qint64 megabytes(const QSettings& ini, const char* key, qint64 fallbackBytes)
{
    const QString text = trimmedValue(ini, key);
    // A missing or blank limit is normal and takes the fallback without a warning.
    if (text.isEmpty()) {
        return fallbackBytes;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Past this the byte count would not fit.
    constexpr qint64 largest = qint64(1) << 40;
    // The largest accepted value, 2^40 megabytes, makes 2^60 bytes, which still fits a qint64.
    // Text such as "1.5" or "20 MB" is not a whole number and ends here too.
    if (!ok || value <= 0 || value > largest) {
        qWarning().noquote() << "installation setting" << key << "is not a positive number of megabytes:" << text
                             << "- using" << fallbackBytes / (1024 * 1024);
        return fallbackBytes;
    }
    // A setting of 20 gives 20971520 bytes.
    return value * 1024 * 1024;
}

}  // namespace

std::optional<QString> InstallationSettings::plainHttpRefusal() const
{
    const QList<QPair<const char*, const QString*>> addresses = {
        {"warehouse", &warehouse}, {"order", &order}, {"auth", &auth},
        {"crm", &crm},             {"queue", &queue}, {"agent", &agent}};
    // Stops at the first refused address in the order listed, so a file with several is reported
    // one setting at a time.
    for (const auto& [key, address] : addresses) {
        if (plainHttpOffThisComputer(*address)) {
            // The three values go in through a single arg() call, so a "%1" or "%2" inside the
            // path or address is not mistaken for a placeholder.
            return QStringLiteral("The setting \"%1\" in the [services] section of %2 is a plain http address (%3). "
                                  "The company's services are reached over https only; plain http is allowed "
                                  "on this computer's loopback address alone. Change the setting to https.")
                .arg(QLatin1String(key), sourcePath.isEmpty() ? QStringLiteral("the installation settings") : sourcePath,
                     *address);
        }
    }
    return std::nullopt;
}

QString InstallationSettings::defaultPath()
{
    const QString fromEnvironment = qEnvironmentVariable("ZENTROVA_SETTINGS");
    // The variable wins even if its file does not exist; fromFile() then warns and returns the
    // defaults.
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    // Qt can tell the program's directory only once the application object exists, so that has to
    // be created first.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zentrova.ini"));
}

InstallationSettings InstallationSettings::load()
{
    return fromFile(defaultPath());
}

InstallationSettings InstallationSettings::fromFile(const QString& path)
{
    InstallationSettings settings;
    if (!QFileInfo::exists(path)) {
        qWarning().noquote() << "installation settings not found:" << path;
        // The caller gets a usable object with its initial values, and sourcePath is not filled
        // in.
        return settings;
    }
    QSettings ini(path, QSettings::IniFormat);
    settings.sourcePath = path;

    // Each group is closed before the next one opens; otherwise the groups would nest and "domain"
    // would be looked up under a longer prefix.
    ini.beginGroup(QStringLiteral("services"));
    settings.warehouse = trimmedValue(ini, "warehouse");
    settings.order = trimmedValue(ini, "order");
    settings.auth = trimmedValue(ini, "auth");
    settings.crm = trimmedValue(ini, "crm");
    settings.queue = trimmedValue(ini, "queue");
    // Unlike its neighbours, this one passes a fallback: without the key, the agent address keeps
    // the value the object started with.
    settings.agent = trimmedValue(ini, "agent", settings.agent);
    settings.productDb = trimmedValue(ini, "productdb");
    settings.productDbToken = trimmedValue(ini, "productdb_token");
    settings.updateManifest = trimmedValue(ini, "update_manifest");
    settings.updateInstaller = trimmedValue(ini, "update_installer");
    settings.supportChat = trimmedValue(ini, "support_chat");
    settings.publisher = trimmedValue(ini, "publisher");
    settings.caCertificates = trimmedValue(ini, "ca_certificates");
    settings.codeSigningCa = trimmedValue(ini, "code_signing_ca");
    ini.endGroup();

    // A relative certificate path is meant relative to the settings file, not to wherever the
    // program happens to be started from.
    if (!settings.caCertificates.isEmpty() && QFileInfo(settings.caCertificates).isRelative()) {
        // With the settings in "/opt/shop/app.ini", "ca.pem" becomes "/opt/shop/ca.pem". An empty
        // value is left empty, because joining it would turn it into the directory itself.
        settings.caCertificates = QFileInfo(path).absoluteDir().filePath(settings.caCertificates);
    }
    if (!settings.codeSigningCa.isEmpty() && QFileInfo(settings.codeSigningCa).isRelative()) {
        settings.codeSigningCa = QFileInfo(path).absoluteDir().filePath(settings.codeSigningCa);
    }

    ini.beginGroup(QStringLiteral("devices"));
    settings.scaleProgram = trimmedValue(ini, "scale_program");
    settings.labelProgram = trimmedValue(ini, "label_program");
    ini.endGroup();

    ini.beginGroup(QStringLiteral("limits"));
    // Each limit falls back on its own, so a bad answer_mb leaves picture_mb in force.
    settings.answerLimitBytes = megabytes(ini, "answer_mb", kDefaultAnswerLimitBytes);
    settings.pictureLimitBytes = megabytes(ini, "picture_mb", kDefaultPictureLimitBytes);
    ini.endGroup();

    ini.beginGroup(QStringLiteral("installation"));
    settings.domain = trimmedValue(ini, "domain");
    settings.appType = trimmedValue(ini, "app_type");
    settings.appRole = trimmedValue(ini, "app_role");
    ini.endGroup();
    return settings;
}

const InstallationSettings& installationSettings()
{
    return current();
}

void setInstallationSettings(const InstallationSettings& settings)
{
    // The values are assigned into the one shared object, so references handed out earlier by
    // installationSettings() see the new settings, while objects already built from the old values
    // do not change.
    current() = settings;
}
