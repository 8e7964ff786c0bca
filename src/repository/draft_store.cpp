/*
 * Chooses the draft folder anew on each call, so an override affects the stores made after it.
 */
#include "repository/draft_store.h"

namespace {

QString& directoryOverride()
{
    static QString directory;
    return directory;
}

} // namespace

BoxStore draftStore()
{
    return directoryOverride().isEmpty() ? BoxStore() : BoxStore(directoryOverride());
}

void setDraftDirectory(const QString& directory)
{
    directoryOverride() = directory;
}
