#pragma once

#include <QString>
#include <QStringList>

// Which drawer entries each role may see, by business type.
//
// The drawer shows the union of the "store" rows and the rows of the installation's own business
// type ("cafe"); a business type without rows of its own (such as "stamotology") reads the
// "store" rows alone. A role without a row sees no entries. Every page can still be opened by
// name whatever the role.
class AccessTable {
public:
    static QStringList routesFor(const QString& businessType, const QString& roleName);
    static bool allows(const QString& businessType, const QString& roleName, const QString& route);
    static QStringList businessTypes();
};
