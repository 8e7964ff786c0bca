/*
 * Renders HTML to a PNG by running a headless browser once per call. render() writes the page into
 * a temporary folder, starts the browser with the list from arguments() and reads back the
 * screenshot it leaves there. A timeout, a failed start and the process's end all lead to one
 * shared closing step, and the first to arrive decides the result. Each call has its own folder,
 * process and timer, so calls share no state but the program path and the time limit.
 */
#include "platform/html_renderer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

std::unique_ptr<HtmlRenderer> HtmlRenderer::forThisMachine()
{
    if (const auto browser = HeadlessBrowserRenderer::findBrowser()) {
        return std::make_unique<HeadlessBrowserRenderer>(*browser);
    }
    return nullptr;
}

HeadlessBrowserRenderer::HeadlessBrowserRenderer(QString program, std::chrono::milliseconds limit, QObject* parent)
    : HtmlRenderer(parent), program_(std::move(program)), limit_(limit)
{}

std::optional<QString> HeadlessBrowserRenderer::findBrowser()
{
#ifdef Q_OS_WIN
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* root : {"ProgramFiles(x86)", "ProgramFiles", "LOCALAPPDATA"}) {
        const QString base = environment.value(QString::fromLatin1(root));
        // An unset variable must be skipped: with an empty base the path would become relative to
        // the working directory.
        if (base.isEmpty()) {
            continue;
        }
        const QString edge = QDir(base).filePath(QStringLiteral("Microsoft/Edge/Application/msedge.exe"));
        if (QFileInfo(edge).isExecutable()) {
            return QDir::toNativeSeparators(edge);
        }
    }
    return std::nullopt;
#else
    // The first name found in PATH wins, so Chromium is preferred to Chrome.
    for (const char* name : {"chromium", "chromium-browser", "google-chrome", "google-chrome-stable"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) {
            return found;
        }
    }
    return std::nullopt;
#endif
}

// Builds the command line without touching the disk. The profile folder of its own keeps the
// browser from handing the page to an instance already running on the user's profile. With the
// scale fixed at 1, a page pixel is a picture pixel whatever the screen's scaling: a 400 by 800
// viewport becomes --window-size=400,800.
QStringList HeadlessBrowserRenderer::arguments(const QString& profileDir, const QString& pictureFile,
                                               const QString& pageFile, QSize viewport)
{
    QStringList arguments{
        QStringLiteral("--headless"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--hide-scrollbars"),
        QStringLiteral("--force-device-scale-factor=1"),
        QStringLiteral("--user-data-dir=%1").arg(QDir::toNativeSeparators(profileDir)),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"),
        QStringLiteral("--disable-extensions"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-default-apps"),
        // No network: every host name fails and every request would go to a closed port. Scripts are
        // kept off by the document's own policy: the browser's switch for it also stops the
        // screenshot, which runs through the page.
        QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND"),
        QStringLiteral("--proxy-server=127.0.0.1:9"),
        QStringLiteral("--window-size=%1,%2").arg(viewport.width()).arg(viewport.height()),
        QStringLiteral("--screenshot=%1").arg(QDir::toNativeSeparators(pictureFile)),
    };
#ifdef Q_OS_UNIX
    // Chromium's sandbox refuses to run for root; anyone else keeps it.
    if (::geteuid() == 0) {
        arguments << QStringLiteral("--no-sandbox");
    }
#endif
    arguments << QUrl::fromLocalFile(pageFile).toString();
    return arguments;
}

void HeadlessBrowserRenderer::render(const QString& html, QSize viewport, Done done)
{
    // Shared because the closing step below is copied into several connections. The folder is
    // deleted with the last copy, so it outlasts this function and stays while the browser needs
    // it.
    auto folder = std::make_shared<QTemporaryDir>();
    // Failures before the browser starts are reported from the event loop, after render() has
    // returned. With the renderer as context, the call is dropped if the renderer goes first.
    const auto fail = [this, done](const QString& error) {
        QTimer::singleShot(0, this, [done, error] { done(std::nullopt, error); });
    };
    if (!folder->isValid()) {
        fail(QStringLiteral("no temporary folder"));
        return;
    }
    const QString page = folder->filePath(QStringLiteral("receipt.html"));
    const QString picture = folder->filePath(QStringLiteral("receipt.png"));
    const QString profile = folder->filePath(QStringLiteral("profile"));
    QFile file(page);
    // Only a negative count is an error, so an empty document is still rendered.
    if (!QDir().mkpath(profile) || !file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0) {
        fail(QStringLiteral("the page could not be written"));
        return;
    }
    // Flushes the buffered text, so the browser does not open a page that is still partly in
    // memory.
    file.close();

    auto* process = new QProcess(this);
    process->setProgram(program_);
    process->setArguments(arguments(profile, picture, page, viewport));
    // Puts error output into the same stream, so the readAll() below also gets the browser's
    // complaints.
    process->setProcessChannelMode(QProcess::MergedChannels);
    // A child of the process, so the timer goes when the process object is deleted and cannot fire
    // after it.
    auto* limit = new QTimer(process);
    limit->setSingleShot(true);
    // Shared by the copies of the closing step: a plain bool captured by value would be set in one
    // copy and stay false in the others.
    auto finished = std::make_shared<bool>(false);
    const auto end = [process, folder, picture, done, finished](const QString& error) {
        if (*finished) {
            return;
        }
        *finished = true;
        QFile result(picture);
        std::optional<QByteArray> png;
        // The picture is read only after a normal end; after a timeout or a crash a file may exist
        // half written, and the error takes precedence.
        if (error.isEmpty() && result.open(QIODevice::ReadOnly)) {
            png = result.readAll();
        }
        // Deferred because this runs inside signals of the process or its timer, which must not be
        // deleted while still emitting.
        process->deleteLater();
        // An empty file counts as no picture.
        if (png && !png->isEmpty()) {
            done(png, {});
        } else {
            done(std::nullopt, error.isEmpty() ? QStringLiteral("the browser wrote no picture") : error);
        }
    };
    // The result is settled before the kill: the killed process also reports a crash, which would
    // otherwise replace the message about the time limit.
    connect(limit, &QTimer::timeout, process, [process, end] {
        end(QStringLiteral("the browser took too long"));
        process->kill();
    });
    // A program that never started emits no finished signal, so that case is closed here. Other
    // errors are left to the finished handler or the time limit.
    connect(process, &QProcess::errorOccurred, process, [process, end](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            end(QStringLiteral("the browser did not start: %1").arg(process->errorString()));
        }
    });
    connect(process, &QProcess::finished, process, [process, end](int code, QProcess::ExitStatus status) {
        // A non-zero exit code is only logged, with the last 2000 bytes of output; if a picture
        // was written, the rendering still succeeds.
        if (status != QProcess::NormalExit || code != 0) {
            qWarning().noquote() << "browser:" << process->readAll().right(2000);
        }
        end(status == QProcess::NormalExit ? QString() : QStringLiteral("the browser crashed"));
    });
    // Started before the process, so the limit also covers the browser's start.
    limit->start(limit_);
    process->start();
}
