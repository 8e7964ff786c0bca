/*
 * Names branches from the list in globals(), which is read afresh on each call, so a changed list
 * or language shows the next time.
 */
#include "features/catalog/catalog_filials.h"

#include "config/globals.h"

namespace catalog_filials {

LocalizedNames names(const Filial& filial)
{
    // Filled by position: Uzbek, Russian, English.
    return {filial.nameUz, filial.nameRu, filial.nameEng};
}

QList<OptionEntry> choices()
{
    QList<OptionEntry> entries;
    for (const Filial& filial : globals().filialList) {
        entries.append({filial.id, names(filial).inInterfaceLanguage()});
    }
    return entries;
}

QString name(int filialId)
{
    for (const Filial& filial : globals().filialList) {
        if (filial.id == filialId) {
            return names(filial).inInterfaceLanguage();
        }
    }
    return {};
}

} // namespace catalog_filials
