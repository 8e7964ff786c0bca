#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What the create and edit pages show and send: one text per input, keyed by the input's field
// name, and the list an input can grow (the values of an attribute).
struct CatalogForm {
    QHash<QString, QString> texts;
    QStringList values;

    QString text(const QString& key) const { return texts.value(key); }
    bool operator==(const CatalogForm&) const = default;
};
