/*
 * Gathers pointers to eight member descriptions into one list, built on the first call and then
 * shared; products, stuffs and users are declared beside them but left out.
 */
#include "features/catalog/catalog_members.h"

const QList<const CatalogMember*>& catalogMembers()
{
    static const QList<const CatalogMember*> members{&measurementsMember(), &departmentsMember(), &providersMember(),
                                                     &filialsMember(),      &servicesMember(),    &clientsMember(),
                                                     &attributesMember(),
                                                     &menuCategoriesMember()};
    return members;
}
