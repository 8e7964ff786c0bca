#pragma once

#include "repository/models/action/pending_income_row.h"
#include "repository/models/action/storage.h"
#include "repository/models/catalog/filial.h"
#include "repository/models/catalog/product.h"
#include "repository/models/catalog/provider.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;

// The dialogs and sheets the income pages open, as their controllers ask for them; the page
// implements it over its window. Every answer runs once, only while `context` lives, and only
// when the user chose something: a dialog closed otherwise runs nothing, and its answer (with
// everything it holds) is simply dropped then.
class IncomeDialogs {
public:
    template <class T> using Answer = std::function<void(const T&)>;

    virtual ~IncomeDialogs() = default;

    // Amount and price for a product received from a provider.
    virtual void amountPrice(QObject* context, const Product& product, Answer<PendingIncomeRow> confirmed) = 0;
    // The product form without its frame, with the code filled in; `closed` runs when it closes,
    // saved or not.
    virtual void productForm(QObject* context, const QString& code, std::function<void()> closed) = 0;
    virtual void pickProduct(QObject* context, Answer<Product> picked) = 0;
    virtual void pickProvider(QObject* context, Answer<Provider> picked) = 0;

    // Amount of a stuff made in the kitchen.
    virtual void stuffAmount(QObject* context, const Product& stuff, Answer<double> confirmed) = 0;
    virtual void pickStuff(QObject* context, Answer<Product> picked) = 0;

    // Amount of a storage row to move to a branch, up to `balance`.
    virtual void transferAmount(QObject* context, const Storage& row, double balance, double heightFactor,
                                Answer<double> confirmed) = 0;
    virtual void pickStorage(QObject* context, std::optional<int> filialId, Answer<Storage> picked) = 0;
    // One typed or scanned code.
    virtual void askBarcode(QObject* context, Answer<QString> entered) = 0;
    virtual void pickFilial(QObject* context, Answer<Filial> picked) = 0;
};
