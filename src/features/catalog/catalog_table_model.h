#pragma once

#include "features/catalog/catalog_member.h"

#include <QAbstractTableModel>
#include <QPointer>

class CatalogController;

// The rows of a catalog list page: the controller's shown list under "№" and the member's columns.
// The name columns follow single-title mode as it stands at the last reset.
class CatalogTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CatalogTableModel(CatalogController* controller, QObject* parent = nullptr);

    // Rereads the shown list and the columns.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Column {
        QString caption;
        std::function<QString(const CatalogRecord&, int row)> text;
    };
    QList<Column> columnsNow() const;

    QPointer<CatalogController> controller_;
    QList<Column> columns_;
};
