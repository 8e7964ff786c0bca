#pragma once

#include <QString>
#include <QStringList>

// The pages opened last in this run, newest first, without repeats, so the palette can offer
// them first. Kept for the run only: what a user opened yesterday says little about today.
class RecentPages {
public:
    static constexpr qsizetype kKept = 8;

    void opened(const QString& route);
    const QStringList& routes() const { return routes_; }

private:
    QStringList routes_;
};
