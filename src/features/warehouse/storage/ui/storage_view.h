/*
 * Declares the main storage page and the getters for its parts.
 */
#pragma once

#include "features/warehouse/storage/storage_controller.h"
#include "screen/main_layout.h"

#include <QPointer>

class BalancePanel;
class TextInput;
class QPushButton;

// "/storage_view": the main storage's balances, searched on Enter, with the level button.
class StorageView : public MainLayout {
    Q_OBJECT
public:
    explicit StorageView(QWidget* parent = nullptr);

    StorageController* controller() const { return controller_; }
    TextInput* searchInput() const { return search_; }
    BalancePanel* panel() const { return panel_; }
    QPushButton* levelButton() const { return level_; }

private:
    // Receives the body and the button from the public constructor, as the base needs them before
    // the members are set.
    StorageView(QWidget* body, QPushButton* level, QWidget* parent);

    // Becomes null if the controller is destroyed before the page.
    QPointer<StorageController> controller_;
    TextInput* search_;
    BalancePanel* panel_;
    QPushButton* level_;
};
