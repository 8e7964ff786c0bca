#pragma once

#include "repository/box_store.h"

#include <QString>

// Where work not yet sent is kept (income rows, an unsaved fast-access board): the local
// document store's folder, unless a test points it elsewhere.
BoxStore draftStore();
void setDraftDirectory(const QString& directory);
