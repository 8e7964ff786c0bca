#pragma once

#include "features/update/update_manifest.h"
#include "features/update/version_service.h"
#include "repository/http/trusted_ssl.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
struct InstallationSettings;

// Where updates come from and who must have signed them: settings of the installation.
struct UpdateSources {
    QString manifest;        // address of the version manifest
    QString installer;       // address of the installer
    QString publisher;       // the name the installer's signature must carry
    QString caCertificates;  // extra authorities for the update host's TLS certificate
    QString codeSigningCa;   // authorities for the installer's signature (Linux; Windows asks itself)
    QString downloadFolder;  // where installers are saved (the system's temporary folder)

    static UpdateSources from(const InstallationSettings& settings);
};

// Finds out whether a newer build is published, downloads its installer and starts it.
//
// It talks to the update host through a network client of its own: the session's token and the
// company's query parameters never go there. An offer is made only for a version that is newer by
// number. Each download goes to a file of its own, never over an older one, and an installer runs
// only once its signature is checked and names the installation's publisher; one that fails the
// check is deleted. Continuations run on the event loop and only while their context lives.
class UpdateService : public QObject {
    Q_OBJECT
public:
    static inline const QString downloadFailed = QStringLiteral("Failed to download update");
    static constexpr int kTimeoutMs = 30000;
    // A manifest is a few lines; anything far larger is not one.
    static constexpr qint64 kLargestManifest = 1024 * 1024;

    explicit UpdateService(UpdateSources sources, VersionService versions = {}, QObject* parent = nullptr);
    ~UpdateService() override;

    // answer: whether an update should be offered. An unreachable manifest, one that is not a JSON
    // object with a text version, and a version not newer than the running one give false.
    void checkForUpdate(const QObject* context, std::function<void(bool offer)> answer);

    // What the last check read: the published version and its change lines by language.
    std::optional<QString> latestVersion() const { return latest_; }
    const QHash<QString, QStringList>& changes() const { return changes_; }

    // saved gets the path of the new file holding the whole installer; failed gets
    // downloadFailed when the host does not answer 200 or the file cannot be written whole (the
    // partial file is removed).
    void downloadUpdate(const QObject* context, std::function<void(const QString& file)> saved,
                        std::function<void(const QString& error)> failed);

    // Checks the installer's signature and publisher off the event loop and starts it; once it has
    // started the program ends (endProgram). failed gets "Failed to install update: " and the
    // reason otherwise; an installer that failed the check is deleted first. (Where installers
    // cannot run, a good one is kept and the reason says that nothing was started.)
    void installUpdate(const QString& file, const QObject* context, std::function<void(const QString& error)> failed);

    // How the program ends once the installer has started; tests replace it.
    void setEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

private:
    QNetworkReply* get(const QString& address);

    UpdateSources sources_;
    VersionService versions_;
    QNetworkAccessManager* network_;
    TrustedSsl ssl_;
    std::optional<QString> latest_;
    QHash<QString, QStringList> changes_;
    std::function<void()> endProgram_;
};
