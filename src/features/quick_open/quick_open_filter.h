#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A page the palette may offer: a drawer entry, with its title and section in the current language.
struct QuickOpenEntry {
    QString route;
    QString title;
    QString section;
};

// The pages the quick-open palette offers and the order it offers them in.
//
// It offers exactly the drawer's entries for the business type and role (the same access table),
// titled as the drawer titles them. An input matches a page when it occurs, ignoring case,
// anywhere in the page's title in any of the interface languages, so a user finds a page by the
// word they know whatever language the program speaks. Better matches come first: the whole
// title, then the title's start, then a word's start, then anywhere; among equals the pages
// opened last come first, then the drawer's order. An empty input offers every page, the ones
// opened last first.
class QuickOpenFilter {
public:
    QuickOpenFilter(const QString& businessType, const QString& roleName);

    // recent: routes newest first; routes the role may not open are passed over.
    QList<QuickOpenEntry> match(const QString& input, const QStringList& recent = {}) const;

    const QList<QuickOpenEntry>& entries() const { return entries_; }

private:
    QList<QuickOpenEntry> entries_;
    // Each entry's titles in every language (and its key), folded once.
    QList<QStringList> foldedTitles_;
};
