/*
 * Runs an update in three steps that the caller chains: checkForUpdate() fills latest_ and
 * changes_, downloadUpdate() hands over the path of a finished file, and installUpdate() takes
 * such a path. Each returns at once and reports through callbacks. A QPointer to the caller's
 * context guards those callbacks only: recording the manifest, removing a partial file and ending
 * the program happen without it. Replies are handled on the service's thread, while the installer
 * check runs on a worker thread.
 */
#include "features/update/update_service.h"

#include "constants/installation_settings.h"
#include "platform/installer_launch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QtConcurrent>

#include <memory>

UpdateSources UpdateSources::from(const InstallationSettings& settings)
{
    // Values are matched to the fields by position, so this order must follow the declaration of
    // UpdateSources.
    return {settings.updateManifest, settings.updateInstaller, settings.publisher,
            settings.caCertificates, settings.codeSigningCa,   QDir::tempPath()};
}

// ssl_ reads sources_ and not the parameter, which has been moved from by then. This relies on
// sources_ being declared before ssl_ in the class.
UpdateService::UpdateService(UpdateSources sources, VersionService versions, QObject* parent)
    : QObject(parent),
      sources_(std::move(sources)),
      versions_(versions),
      network_(new QNetworkAccessManager(this)),
      ssl_(sources_.caCertificates),
      endProgram_([] { QCoreApplication::exit(0); })
{}

UpdateService::~UpdateService() = default;

QNetworkReply* UpdateService::get(const QString& address)
{
    QNetworkRequest request{QUrl(address)};
    request.setSslConfiguration(ssl_.configuration());
    // The limit applies to a stalled transfer, not to the whole download: a large installer may
    // take longer as long as bytes keep coming.
    request.setTransferTimeout(kTimeoutMs);
    return network_->get(request);
}

void UpdateService::checkForUpdate(const QObject* context, std::function<void(bool offer)> answer)
{
    const QString current = versions_.getCurrentVersion();
    if (sources_.manifest.isEmpty()) {
        // Queued so that the answer comes after this call has returned, as it does when the
        // network is asked.
        QMetaObject::invokeMethod(
            this, [context = QPointer<const QObject>(context), answer] { if (context) answer(false); },
            Qt::QueuedConnection);
        return;
    }
    QNetworkReply* reply = get(sources_.manifest);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kLargestManifest) {
            // Aborting finishes the reply with an error, so the handler below takes the branch
            // that reads no manifest.
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, current, context = QPointer<const QObject>(context), answer = std::move(answer)] {
                reply->deleteLater();
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                UpdateManifest manifest;
                if (reply->error() == QNetworkReply::NoError && status == 200) {
                    manifest = UpdateManifest::read(reply->readAll());
                } else {
                    qDebug().noquote() << "no update manifest:" << status << reply->errorString();
                }
                // Both are also assigned after a failed check, which clears what an earlier one
                // read. They are set before the answer because the callback may read them through
                // latestVersion() and changes().
                latest_ = manifest.version;
                changes_ = manifest.changes;
                const bool offer = latest_ && isNewerVersion(*latest_, current);
                if (context) {
                    answer(offer);
                }
            });
}

void UpdateService::downloadUpdate(const QObject* context, std::function<void(const QString& file)> saved,
                                   std::function<void(const QString& error)> failed)
{
    // A file of its own for each download: an older installer of the same name, or a file someone
    // put there, is never written over or started.
    auto file = std::make_shared<QTemporaryFile>(QDir(sources_.downloadFolder)
                                                     .filePath(QStringLiteral("zentrova-update-XXXXXX.exe")));
    file->setAutoRemove(true);
    const QPointer<const QObject> guard(context);
    // open() creates the file and puts unique characters in place of the XXXXXX.
    if (sources_.installer.isEmpty() || !file->open()) {
        QMetaObject::invokeMethod(
            this, [guard, failed] { if (guard) failed(downloadFailed); }, Qt::QueuedConnection);
        return;
    }
    QNetworkReply* reply = get(sources_.installer);
    // Shared by the two handlers below: the first records a short write, the second then treats
    // the download as failed.
    auto written = std::make_shared<bool>(true);
    connect(reply, &QNetworkReply::readyRead, reply, [reply, file, written] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray chunk = reply->readAll();
        // The body of an answer other than 200 is read but dropped, so an error page never ends up
        // in the installer file.
        if (status == 200 && *written && file->write(chunk) != chunk.size()) {
            *written = false;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, file, written, guard, saved, failed] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        bool whole = reply->error() == QNetworkReply::NoError && status == 200 && *written;
        if (whole) {
            // Takes bytes that no readyRead has fetched yet. flush() brings out errors of buffered
            // writes, such as a full disk, before the file counts as whole.
            const QByteArray rest = reply->readAll();
            whole = file->write(rest) == rest.size() && file->flush();
        }
        file->close();
        // Closing can fail as well, so the file's error is asked once more afterwards.
        whole = whole && file->error() == QFileDevice::NoError;
        if (!whole) {
            // A failed write is a failed update: the partial file goes, and nothing older is
            // offered in its place.
            qDebug().noquote() << "update download failed:" << status << reply->errorString();
            file->remove();
            if (guard) {
                failed(downloadFailed);
            }
            return;
        }
        // Switched off only for a whole file; until here, letting go of the last shared pointer
        // deletes it.
        file->setAutoRemove(false);
        if (guard) {
            saved(file->fileName());
        }
    });
}

void UpdateService::installUpdate(const QString& file, const QObject* context,
                                  std::function<void(const QString& error)> failed)
{
    const QPointer<const QObject> guard(context);
    // The worker gets copies of the path and settings and never touches the service, which may be
    // destroyed while the check runs.
    QFuture<InstallerStart> start = QtConcurrent::run(
        [file, publisher = sources_.publisher, authorities = sources_.codeSigningCa] {
            return startInstaller(file, publisher, authorities);
        });
    // Passing this brings the result back to the service's thread and drops it if the service is
    // gone.
    start.then(this, [this, file, guard, failed](const InstallerStart& result) {
        if (result.started) {
            endProgram_();
            return;
        }
        // An installer that passed the check but did not start stays on disk.
        if (!result.verified) {
            QFile::remove(file);
        }
        qWarning().noquote() << "update not installed:" << result.error;
        if (guard) {
            failed(QStringLiteral("Failed to install update: ") + result.error);
        }
    });
}
