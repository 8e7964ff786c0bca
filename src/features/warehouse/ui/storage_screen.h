#pragma once

#include "features/warehouse/storage/storage_controller.h"
#include "repository/models/action/storage.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QTableView;
class StorageScreenModel;
class TextInput;

// The main storage picker, shown in a bottom sheet: a search input that filters on every edit
// and the storage's rows; a tap closes the sheet with the row. It shares the page's
// StorageController when one is registered, else brings one for as long as it is open. Given a
// branch, it also shows each row's "must be" level.
class StorageScreen : public QWidget {
    Q_OBJECT
public:
    explicit StorageScreen(std::optional<int> filialId = std::nullopt, QWidget* parent = nullptr);
    ~StorageScreen() override;

    // Opens the sheet over the window of parent; picked gets the tapped row, nothing runs when
    // the sheet closes otherwise or context is gone.
    static void open(QWidget* parent, std::optional<int> filialId, QObject* context,
                     std::function<void(const Storage&)> picked);

    StorageController* controller() const { return controller_; }
    TextInput* searchInput() const { return search_; }
    QTableView* list() const { return list_; }
    void tap(int row);

signals:
    void tapped(const Storage& row);

private:
    QPointer<StorageController> controller_;
    TextInput* search_;
    QTableView* list_;
    StorageScreenModel* model_;
};
