/*
 * Ranks the drawer's pages against what the user typed. The constructor gathers the entries the
 * access table allows and folds their titles in every language up front, so match() only has to
 * compare strings. match() folds the input the same way, takes the best rank over an entry's
 * titles and sorts by rank, recency and drawer order. The two member lists run in parallel: index
 * i means the same page in both.
 */
#include "features/quick_open/quick_open_filter.h"

#include "config/access_table.h"
#include "config/drawer_items.h"
#include "utils/translations.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// Lower is better; kNoMatch leaves the page out.
enum Rank : int { kWhole, kStart, kWordStart, kInside, kNoMatch };

Rank rankIn(const QString& title, const QString& input)
{
    if (title == input) {
        return kWhole;
    }
    qsizetype at = title.indexOf(input);
    if (at < 0) {
        return kNoMatch;
    }
    if (at == 0) {
        return kStart;
    }
    // Looks past the first hit for one that begins a word: "order" in "reorder orders" is found at
    // 2 after a letter, then at 8 after a space, which gives kWordStart.
    for (; at > 0; at = title.indexOf(input, at + 1)) {
        if (!title.at(at - 1).isLetterOrNumber()) {
            return kWordStart;
        }
    }
    return kInside;
}

}  // namespace

QuickOpenFilter::QuickOpenFilter(const QString& businessType, const QString& roleName)
{
    const Languages& languages = Languages::instance();
    const QStringList allowed = AccessTable::routesFor(businessType, roleName);
    for (const DrawerSection& section : drawerSections()) {
        for (const DrawerItem& item : section.items) {
            if (!allowed.contains(item.route)) {
                continue;
            }
            entries_.append({item.route, i18n::tr(item.key), i18n::tr(section.key)});
            QStringList titles{item.key.toCaseFolded()};
            for (const QString& language : languages.languages()) {
                const QString title = languages.textIn(language, item.key).toCaseFolded();
                // A title that reads the same in two languages is searched once.
                if (!titles.contains(title)) {
                    titles.append(title);
                }
            }
            foldedTitles_.append(titles);
        }
    }
}

QList<QuickOpenEntry> QuickOpenFilter::match(const QString& input, const QStringList& recent) const
{
    const QString wanted = input.trimmed().toCaseFolded();
    struct Ranked {
        int rank;
        qsizetype recency;
        qsizetype order;
    };
    QList<Ranked> ranked;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        // With empty input every entry keeps kWhole, so recency and then drawer order decide.
        int rank = kWhole;
        if (!wanted.isEmpty()) {
            rank = kNoMatch;
            for (const QString& title : foldedTitles_.at(i)) {
                rank = std::min<int>(rank, rankIn(title, wanted));
            }
            if (rank == kNoMatch) {
                continue;
            }
        }
        const qsizetype recentAt = recent.indexOf(entries_.at(i).route);
        ranked.append({rank, recentAt < 0 ? std::numeric_limits<qsizetype>::max() : recentAt, i});
    }
    // The order field differs for every entry, so no two compare equal and the unstable std::sort
    // still gives one fixed result.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(a.rank, a.recency, a.order) < std::tie(b.rank, b.recency, b.order);
    });
    QList<QuickOpenEntry> result;
    result.reserve(ranked.size());
    for (const Ranked& entry : ranked) {
        result.append(entries_.at(entry.order));
    }
    return result;
}
