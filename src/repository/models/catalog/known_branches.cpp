/*
 * Keeps one current branch list per thread and finds branches in it by id. Each KnownBranches puts
 * its own list in place and restores the previous one when destroyed, so nested ones must end in
 * reverse order, on the thread that made them.
 */
#include "repository/models/catalog/known_branches.h"

#include "repository/json/json_fields.h"

namespace {
thread_local const QList<Filial>* threadBranches = nullptr;
}

KnownBranches::KnownBranches(QList<Filial> branches) : branches_(std::move(branches)), outer_(threadBranches)
{
    threadBranches = &branches_;
}

KnownBranches::~KnownBranches()
{
    threadBranches = outer_;
}

const QList<Filial>& KnownBranches::current()
{
    static const QList<Filial> none;
    return threadBranches ? *threadBranches : none;
}

Filial branchById(const JsonFields& json, const char* key)
{
    // Read as 64 bits, so an id too large for int matches no branch instead of being cut down to
    // another id.
    const qint64 id = json.requiredInteger(key);
    for (const Filial& filial : KnownBranches::current()) {
        if (filial.id == id) {
            return filial;
        }
    }
    throw JsonReadError(QStringLiteral("%1: \"%2\" %3 is not among the loaded branches")
                            .arg(QLatin1String(json.recordName()), QLatin1String(key))
                            .arg(id));
}
