/*
 * Implements the IncomeDialogs interface with real widgets, so that code asking for an answer
 * depends on the interface alone. Each method takes a context and a callback, and the answer comes
 * through the callback, not as a return value.
 */
#pragma once

#include "features/warehouse/income/income_dialogs.h"

#include <QPointer>
#include <QWidget>

// The income pages' dialogs over the window of their page.
class IncomeDialogsOnScreen : public IncomeDialogs {
public:
    explicit IncomeDialogsOnScreen(QWidget* page) : page_(page) {}

    void amountPrice(QObject* context, const Product& product, Answer<PendingIncomeRow> confirmed) override;
    void productForm(QObject* context, const QString& code, std::function<void()> closed) override;
    void pickProduct(QObject* context, Answer<Product> picked) override;
    void pickProvider(QObject* context, Answer<Provider> picked) override;
    void stuffAmount(QObject* context, const Product& stuff, Answer<double> confirmed) override;
    void pickStuff(QObject* context, Answer<Product> picked) override;
    void transferAmount(QObject* context, const Storage& row, double balance, double heightFactor,
                        Answer<double> confirmed) override;
    // A filialId, when given, makes the picker show the "must be" column as well.
    void pickStorage(QObject* context, std::optional<int> filialId, Answer<Storage> picked) override;
    void askBarcode(QObject* context, Answer<QString> entered) override;
    void pickFilial(QObject* context, Answer<Filial> picked) override;

private:
    // The page is not owned; the pointer turns null by itself if the page is destroyed first.
    QPointer<QWidget> page_;
};
