#pragma once

#include <QString>

#include <optional>

// The settings of one installation: where the company's services are and which company and
// business type this workstation serves. The program only reads them; they come from an INI
// file named by ZENTROVA_SETTINGS, else "zentrova.ini" beside the executable.
struct InstallationSettings {
    QString warehouse;
    QString order;
    QString auth;
    QString crm;
    QString queue;
    QString agent = QStringLiteral("http://127.0.0.1:8123");
    QString productDb;
    QString productDbToken;  // a secret: never logged or shown
    QString updateManifest;
    QString updateInstaller;
    QString supportChat;
    QString publisher;
    QString caCertificates;  // a PEM file of extra trusted certificate authorities
    // A PEM file of the authorities an update installer's signature may chain to where the system
    // does not check signatures itself (Linux); empty: the system's authorities.
    QString codeSigningCa;
    // Where the scale vendor's utility and the label program are installed, when not in the
    // system's program-files folders (always so on Linux, where they do not exist).
    QString scaleProgram;
    QString labelProgram;

    // The largest answer a server may send, and the largest picture, in bytes. Past them the
    // download is stopped: a broken or hostile server cannot fill the workstation's memory. The
    // answer cap stands well above a catalog of 100,000 products (some 50 MB).
    static constexpr qint64 kDefaultAnswerLimitBytes = 256LL * 1024 * 1024;
    static constexpr qint64 kDefaultPictureLimitBytes = 10LL * 1024 * 1024;
    qint64 answerLimitBytes = kDefaultAnswerLimitBytes;
    qint64 pictureLimitBytes = kDefaultPictureLimitBytes;

    QString domain;
    QString appType;
    QString appRole;

    QString sourcePath;  // the file they were read from, empty when none was found

    // Why the program must not start with these addresses, naming the setting: the services and
    // the device agent are reached over https, plain http only on this computer's loopback
    // address (where the agent and a local stand-in listen). None when all is well.
    std::optional<QString> plainHttpRefusal() const;

    static InstallationSettings load();
    static InstallationSettings fromFile(const QString& path);
    static QString defaultPath();
};

// The settings read at start, for the whole run.
const InstallationSettings& installationSettings();
void setInstallationSettings(const InstallationSettings& settings);
