#pragma once

#include "repository/models/catalog/filial.h"

#include <QList>

class JsonFields;

// The branch list that records bound to a branch read on this thread while it lives: the
// branches of the session that the answer came to. An answer read away from the event loop's
// thread gets a copy taken when the answer arrived, so that nobody reads the session's list
// while the page that owns it changes it. Without one, no branch is known.
class KnownBranches {
public:
    explicit KnownBranches(QList<Filial> branches);
    ~KnownBranches();
    KnownBranches(const KnownBranches&) = delete;
    KnownBranches& operator=(const KnownBranches&) = delete;

    // This thread's list: the innermost KnownBranches, or none.
    static const QList<Filial>& current();

private:
    QList<Filial> branches_;
    const QList<Filial>* outer_;
};

// "Branch by id": the known branch with the member's id; an unknown id fails the reading.
Filial branchById(const JsonFields& json, const char* key);
