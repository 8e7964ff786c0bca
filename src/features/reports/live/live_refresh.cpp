/*
 * Paces a repeating fetch with a timer, counting the fetches in flight to skip ticks and numbering
 * them to recognise the newest.
 */
#include "features/reports/live/live_refresh.h"

LiveRefresh::LiveRefresh(std::function<void()> tick, QObject* parent) : QObject(parent), tick_(std::move(tick))
{
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, &LiveRefresh::tick);
}

void LiveRefresh::start()
{
    timer_.start();
}

void LiveRefresh::stop()
{
    timer_.stop();
}

quint64 LiveRefresh::begin()
{
    ++inFlight_;
    return ++latest_;
}

void LiveRefresh::end()
{
    // Keeps an unmatched end() from driving the count below zero.
    if (inFlight_ > 0) {
        --inFlight_;
    }
}

void LiveRefresh::tick()
{
    if (!isBusy()) {
        tick_();
    }
}
