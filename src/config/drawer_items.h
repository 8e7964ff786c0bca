#pragma once

#include <QList>
#include <QString>

// An entry of the navigation drawer: the translation key of its text and the route it opens.
struct DrawerItem {
    QString key;
    QString route;
};

// A collapsible section of the drawer, titled by a translation key.
struct DrawerSection {
    QString key;
    QList<DrawerItem> items;
};

const QList<DrawerSection>& drawerSections();

// The translation key that names a route in the drawer, or empty.
QString drawerKeyForRoute(const QString& route);
