#pragma once

#include "binding/main_app.h"
#include "demo_cloud_process.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

// What the page benchmarks share: the application that names the event which blocked it longest,
// a probe of how late a 10 ms timer runs, the process's memory, and the program signed in as the
// demo owner against a demo cloud with a large catalog.

// The application, timing each event it hands out while asked to: the slowest one names what
// blocked the event loop (its receiver's class and the event's type).
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
    void watch(bool on);
    qint64 slowestMs() const { return slowestMs_; }
    const QByteArray& slowest() const { return slowest_; }

private:
    bool watching_ = false;
    int depth_ = 0;
    qint64 slowestMs_ = 0;
    QByteArray slowest_;
};

// The longest the event loop went without running a 10 ms timer, beyond its 10 ms.
class LatenessProbe : public QObject {
public:
    LatenessProbe();
    void start();
    qint64 stop();

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 worstMs_ = 0;
};

// Before the application exists: the heap as the program sets it, offscreen.
void prepareBenchProcess();
// Once it exists: quiet logs and the program's theme. Gives the catalog's size: "--products N"
// for a quicker run (a sanitizer build, say), 100,000 by default.
int setUpBenchApplication(QApplication& application);

// The demo cloud with `products` more products (and their storage rows), and the program's
// window offscreen, signed in as the demo owner; the session lives in memory.
class BenchSession {
public:
    // False with a message printed when the cloud or the sign-in fails.
    bool start(int products);
    ~BenchSession();

    MainApp& app() { return *app_; }
    QTemporaryDir& home() { return home_; }

    // Fetches a warehouse route with curl into a file of home(), as the floor of a page's load;
    // the time it took, or -1.
    qint64 curlWarehouse(const QString& pathAndQuery, const QString& file);

private:
    DemoCloudProcess cloud_;
    QTemporaryDir home_;
    std::unique_ptr<MainApp> app_;
};
