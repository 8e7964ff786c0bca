#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

// The translation tables of the three interface languages, keyed by the texts written in code.
//
// The rule: a key the current language's table holds shows its text (an empty text included);
// any other key shows as written. There is no fallback to another language. The language can be
// changed while the program runs; screens built afterwards speak the new one.
class Languages {
public:
    static Languages& instance();

    // A shipped table is read from the program's resources the first time it is asked for: the
    // start reads only the current language's.
    Languages() = default;

    void setCurrent(const QString& languageCode);
    QString current() const { return current_; }

    QString tr(const QString& key) const;
    // The key's text in one language by the same rule (the key itself when that table lacks it).
    QString textIn(const QString& languageCode, const QString& key) const;

    // The keys of a language's table in the order the table lists them (empty for an unknown code).
    QStringList keys(const QString& languageCode) const;
    QStringList languages() const;

    // Adds or replaces a table (tests, and tables loaded from elsewhere).
    void setTable(const QString& languageCode, const QList<QPair<QString, QString>>& entries);

private:
    struct Table {
        QHash<QString, QString> texts;
        QStringList order;
    };
    // Null for a language with no table. Pages are built on the interface thread, but texts are
    // also looked up by workers: the tables are shared under the lock and never changed in place.
    std::shared_ptr<const Table> table(const QString& languageCode) const;
    static std::shared_ptr<const Table> makeTable(const QList<QPair<QString, QString>>& entries);

    mutable QMutex mutex_;
    mutable QHash<QString, std::shared_ptr<const Table>> tables_;
    QString current_;
};

// Looks a key up in the current language. Always written qualified, i18n::tr("key"): inside a
// QObject an unqualified tr() is Qt's own, which knows nothing of these tables (a test checks).
namespace i18n {
inline QString tr(const QString& key)
{
    return Languages::instance().tr(key);
}
inline QString tr(const char* key)
{
    return Languages::instance().tr(QString::fromUtf8(key));
}
}  // namespace i18n
