#pragma once

#include "repository/models/action/inventory.h"

#include <QList>

#include <optional>

// The lines of a count typed and not yet taken by the server, written after every change, so
// that a program killed mid-count (or a page left another way than Back) offers them again when
// the count is opened. Forgotten once the server holds them, or when the user drops them.
class CountDraft {
public:
    explicit CountDraft(int countId);

    // The counted lines in order, or none when nothing unsent is kept for this count.
    std::optional<QList<InventoryItems>> read() const;
    void write(const QList<InventoryItems>& items) const;
    void forget() const;

private:
    QString key_;
};
