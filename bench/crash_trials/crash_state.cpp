/*
 * Makes a round's data from nothing but its number, so a check needs no stored copy: it rebuilds
 * what each entry must be and compares. The lists to write and the two checks share one recipe for
 * a product, so a change to it moves both sides together. The length of a list is what names its
 * round.
 */
#include "crash_state.h"

namespace crash_state {

namespace {

Product product(int index, int round)
{
    Product item;
    item.id = index;
    item.type = 2;
    item.nameUz = QStringLiteral("Mahsulot %1").arg(index);
    item.nameRu = QStringLiteral("Товар %1 ").arg(index) + QString(16 + round % 48, QChar(u'ж'));
    item.nameEn = QStringLiteral("round %1").arg(round);
    item.price = round;
    return item;
}

// The type is left out of the comparison; the id ties an item to its place, the names and price to
// its round.
bool sameProduct(const Product& read, int index, int round)
{
    const Product want = product(index, round);
    return read.id == want.id && read.nameUz == want.nameUz && read.nameRu == want.nameRu &&
           read.nameEn == want.nameEn && read.price == want.price;
}

} // namespace

QList<InventoryItems> countLines(int round)
{
    QList<InventoryItems> lines;
    for (int index = 1; index <= round; ++index) {
        InventoryItems line;
        line.product = product(index, round);
        line.type = 2;
        line.amountAfter = round;
        lines.append(line);
    }
    return lines;
}

QList<Product> boardItems(int round)
{
    QList<Product> items;
    for (int index = 1; index <= round; ++index) {
        items.append(product(index, round));
    }
    return items;
}

std::optional<int> roundOf(const QList<InventoryItems>& lines)
{
    // The size is only a claim that each line must bear out: three lines marked with round 4 give
    // none, and so do two swapped lines.
    const int round = int(lines.size());
    for (int index = 1; index <= round; ++index) {
        const InventoryItems& line = lines.at(index - 1);
        if (line.amountAfter != round || !sameProduct(line.product, index, round)) {
            return std::nullopt;
        }
    }
    return round;
}

std::optional<int> roundOf(const QList<Product>& items)
{
    const int round = int(items.size());
    for (int index = 1; index <= round; ++index) {
        if (!sameProduct(items.at(index - 1), index, round)) {
            return std::nullopt;
        }
    }
    return round;
}

} // namespace crash_state
