#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>

// Ends the run once a widget of type Shown has painted its first frame: the frame is finished
// when the event loop next turns, and the moment is printed ("first frame <microseconds since
// the epoch>") for run.sh, which took the moment the process was started. A run that shows no
// such widget within a minute ends failed.
template <class Shown> class QuitOnFirstFrame : public QObject {
public:
    explicit QuitOnFirstFrame(QObject* parent) : QObject(parent)
    {
        QTimer::singleShot(std::chrono::minutes(1), this, [] {
            std::fputs("no first frame within a minute\n", stderr);
            QCoreApplication::exit(1);
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_ && qobject_cast<Shown*>(watched)) {
            painted_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("first frame %lld\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool painted_ = false;
};
