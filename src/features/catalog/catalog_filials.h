#pragma once

#include "features/catalog/catalog_member.h"
#include "repository/models/catalog/filial.h"
#include "utils/forms/option_entry.h"

#include <QList>
#include <QString>

// The company's branches as the signed-in session knows them, for the forms and lists that
// offer or name a branch.
namespace catalog_filials {

LocalizedNames names(const Filial& filial);
// Every branch by its name in the interface language, standing for its id.
QList<OptionEntry> choices();
// The name of the branch with the id in the interface language; empty when none has it.
QString name(int filialId);

} // namespace catalog_filials
