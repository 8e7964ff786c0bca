/*
 * Sets up a search sheet over the providers' list with a single column, the record's name in the
 * interface language.
 */
#include "features/catalog/ui/pickers/provider_screen.h"

#include "features/catalog/catalog_members.h"
#include "utils/translations.h"

ProviderScreen::ProviderScreen(QWidget* parent)
    : SearchSheet(providersMember(), i18n::tr("name"), QStringLiteral("provider_name"),
                  {{[](const CatalogRecord& record) { return providersMember().names(record).inInterfaceLanguage(); }}},
                  parent)
{}
