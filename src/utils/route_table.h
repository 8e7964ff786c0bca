#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// One page of the program, reached by name.
struct RouteEntry {
    QString name;       // a path; a segment written ":id" is a parameter
    QString page;       // the page it builds
    QString controller; // the controller building the page registers anew, or empty
};

// The result of resolving a name against the route table.
struct RouteMatch {
    QString route;          // the table's name, e.g. "/product/edit/:id"
    QVariantMap parameters; // from ":name" segments and from a "?a=b" query
    bool operator==(const RouteMatch&) const = default;
};

// Every page of the program.
const QList<RouteEntry>& pages();
const RouteEntry* findRoute(const QString& routeName);

// Resolves a name the way the program always has: the prefixes of the name (the root, then one
// segment, then two, ...) are looked up and the longest that names a route wins, so a name
// without its leading "/" finds the same page and a name that matches nothing opens "/".
RouteMatch matchRoute(const QString& name);

namespace routes {
inline const QString home = QStringLiteral("/");
inline const QString login = QStringLiteral("/login");
inline const QString splash = QStringLiteral("/splash-screen");
inline const QString noConnection = QStringLiteral("/no-connection");
}  // namespace routes
