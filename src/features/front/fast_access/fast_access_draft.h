#pragma once

#include "repository/models/catalog/product.h"

#include <QList>

#include <optional>

// A branch's fast-access board as edited and not yet saved, written after every change, so that
// a program killed mid-edit (or a board left without saving) comes back with it. Forgotten once
// the server holds the board.
class FastAccessDraft {
public:
    explicit FastAccessDraft(int filialId);

    // The board's items in order, or none when nothing unsaved is kept for this branch.
    std::optional<QList<Product>> read() const;
    void write(const QList<Product>& items) const;
    void forget() const;

private:
    QString key_;
};
