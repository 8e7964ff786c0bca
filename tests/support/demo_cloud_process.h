#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The demo cloud started by a test on free ports with a data folder of its own, stopped when the
// object goes. start() gives false (with the reason in error()) when it could not be started.
class DemoCloudProcess {
public:
    DemoCloudProcess();
    ~DemoCloudProcess();

    bool start(const QStringList& extraArguments = {});
    // Runs the point-of-sale simulator with a step every so many milliseconds (off by default,
    // so that what a test reads stays put).
    void setSimulator(int intervalMs) { simulatorIntervalMs_ = intervalMs; }
    void stop();

    const QJsonObject& addresses() const { return addresses_; }
    QString settingsPath() const { return addresses_.value(QStringLiteral("settings")).toString(); }
    QString dataPath() const { return data_.path(); }
    const QString& error() const { return error_; }

private:
    QTemporaryDir data_;
    QProcess process_;
    QJsonObject addresses_;
    QString error_;
    int simulatorIntervalMs_ = 0;
};
