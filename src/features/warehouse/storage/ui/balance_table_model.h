#pragma once

#include "features/warehouse/storage/balance_controller.h"
#include <QAbstractTableModel>
#include <QPointer>


// The shown rows of a balance page: "№" (the record's id), name, amount, unit and "must be" with
// the stock-level icon after it.
class BalanceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { number, name, amount, measurement, mustBe, columnCount_ };

    explicit BalanceTableModel(BalanceController* controller, QObject* parent = nullptr);

    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<BalanceController> controller_;
};
