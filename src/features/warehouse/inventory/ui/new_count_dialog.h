#pragma once

#include <QWidget>

class CustomRadio;
class InventoryController;
class MainButton;

// "Выберите склад": the main storage first (chosen at first), then each branch; the create
// button starts a count for the storage chosen and closes the dialog once it is created.
class NewCountDialog : public QWidget {
    Q_OBJECT
public:
    explicit NewCountDialog(InventoryController* controller, QWidget* parent = nullptr);

    // In a modal box over the page.
    static void open(QWidget* parent, InventoryController* controller);

    CustomRadio* storages() const { return storages_; }
    MainButton* createButton() const { return create_; }

private:
    CustomRadio* storages_;
    MainButton* create_;
};
