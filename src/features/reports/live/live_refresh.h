#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

// The refresh of a live view. Answers may take up to 30 s, so a tick while a fetch is still in
// flight is skipped rather than piling up, and an answer to a fetch that a newer one superseded
// (the period changed meanwhile) is dropped, whichever lands last.
//
//   const auto ticket = refresh_.begin();
//   rest->x().then(this, [this, ticket](...) { if (!refresh_.isCurrent(ticket)) return; ... })
//       .finally([this] { refresh_.end(); });
class LiveRefresh : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds interval{5000};

    LiveRefresh(std::function<void()> tick, QObject* parent);

    // The timer runs whether or not the first fetch answered: a failed call never answers, and
    // the next tick simply tries again.
    void start();
    void stop();
    bool isActive() const { return timer_.isActive(); }

    quint64 begin();
    void end();
    bool isCurrent(quint64 ticket) const { return ticket == latest_; }
    bool isBusy() const { return inFlight_ > 0; }

private:
    void tick();

    std::function<void()> tick_;
    QTimer timer_;
    int inFlight_ = 0;
    quint64 latest_ = 0;
};
