/*
 * Runs the demo cloud as a child process for a test. start() passes the data folder and ports,
 * then waits for one line of JSON on standard output that tells the addresses in use. stop() ends
 * the process by closing its standard input, and the destructor calls it, so no process is left
 * behind.
 */
#include "demo_cloud_process.h"

#include <QJsonDocument>

DemoCloudProcess::DemoCloudProcess()
{
    // Errors go straight to the test's own output, which leaves standard output to the address
    // line.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

DemoCloudProcess::~DemoCloudProcess()
{
    stop();
}

bool DemoCloudProcess::start(const QStringList& extraArguments)
{
    QStringList arguments{QStringLiteral("--data"), data_.path(), QStringLiteral("--exit-on-stdin-eof")};
    if (simulatorIntervalMs_ > 0) {
        arguments << QStringLiteral("--simulator-interval-ms") << QString::number(simulatorIntervalMs_);
    } else {
        arguments << QStringLiteral("--no-simulator");
    }
    for (const char* service : {"warehouse", "order", "auth", "crm", "queue", "agent", "productdb", "updates"}) {
        // Port 0 lets the system pick a free port, so tests running side by side do not collide;
        // the address line tells which it was.
        arguments << QStringLiteral("--%1-port").arg(QLatin1String(service)) << QStringLiteral("0");
    }
    arguments << extraArguments;
    process_.start(QStringLiteral(ZENTROVA_DEMO_CLOUD), arguments);
    if (!process_.waitForStarted(10000)) {
        error_ = process_.errorString();
        return false;
    }
    // Seeding a fresh data folder takes a moment, longer under the sanitizers.
    while (!process_.canReadLine()) {
        // A read may bring only part of the line, hence the loop. The time limit holds for each
        // wait, not for the sum.
        if (!process_.waitForReadyRead(120000)) {
            error_ = QStringLiteral("the demo cloud printed no address line");
            return false;
        }
    }
    const QByteArray line = process_.readLine();
    QJsonParseError parseError{};
    addresses_ = QJsonDocument::fromJson(line, &parseError).object();
    // Valid JSON without a settings path counts as a failure too, since settingsPath() would be
    // empty.
    if (parseError.error != QJsonParseError::NoError || settingsPath().isEmpty()) {
        error_ = QStringLiteral("unreadable address line: ") + QString::fromUtf8(line);
        return false;
    }
    return true;
}

void DemoCloudProcess::stop()
{
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    // The end of its input is the process's sign to exit, as asked for by --exit-on-stdin-eof. It
    // is killed only if that takes over 15 seconds.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(15000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}
