#pragma once

#include "features/catalog/catalog_member.h"

#include <QList>

// The catalog members the shared list, create and edit pages serve. A new member is one more
// description here (and its routes in the route table).
const CatalogMember& measurementsMember();
const CatalogMember& departmentsMember();
const CatalogMember& providersMember();
const CatalogMember& filialsMember();
const CatalogMember& servicesMember();
const CatalogMember& clientsMember();
const CatalogMember& attributesMember();
const CatalogMember& menuCategoriesMember();
// Products have pages of their own around the shared ones (see products/product_pages.h).
const CatalogMember& productsMember();
// Stuffs too (see stuffs/stuff_pages.h).
const CatalogMember& stuffsMember();
// Users too, for their change-password dialog (see users/ui/user_pages.h).
const CatalogMember& usersMember();

const QList<const CatalogMember*>& catalogMembers();
