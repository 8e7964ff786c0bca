#pragma once

#include "repository/models/action/inventory.h"
#include "repository/models/catalog/product.h"

#include <QList>

#include <optional>

// What the crash trials' writer stores in its round n, and how a reader tells which round it got.
// Round n writes a count's draft of n lines and a fast-access board of n buttons, every line and
// button marked with n and with names that grow with n, so each write is longer than the one
// before and a mix of two rounds cannot pass for a whole one.
namespace crash_state {

inline constexpr int countId = 1;
inline constexpr int filialId = 7;

QList<InventoryItems> countLines(int round);
QList<Product> boardItems(int round);

// The round the lines or buttons read back are whole copies of; none when they are not a whole
// copy of any round (torn), 0 for an empty list.
std::optional<int> roundOf(const QList<InventoryItems>& lines);
std::optional<int> roundOf(const QList<Product>& items);

} // namespace crash_state
