/*
 * Declares the branch balance page, which keeps its controller, inputs, panel and labels as
 * members and hands them out through getters.
 */
#pragma once

#include "features/warehouse/storage/filial_storage_controller.h"
#include "screen/main_layout.h"

#include <QPointer>

class BalancePanel;
class DropdownInput;
class QLabel;
class QPushButton;
class TextInput;

// "/filial_storage_view": a branch's balances once a branch is chosen, with its summary.
class FilialStorageView : public MainLayout {
    Q_OBJECT
public:
    explicit FilialStorageView(QWidget* parent = nullptr);

    FilialStorageController* controller() const { return controller_; }
    TextInput* searchInput() const { return search_; }
    DropdownInput* filials() const { return filials_; }
    BalancePanel* panel() const { return panel_; }
    QPushButton* levelButton() const { return level_; }
    // The three summary lines, in order.
    QList<QLabel*> summaryLines() const { return summary_; }

private:
    // Receives the body and the button the public constructor has just made.
    FilialStorageView(QWidget* body, QPushButton* level, QWidget* parent);
    void redrawSummary();

    // Turns null when the controller is destroyed, so redrawSummary checks it before use.
    QPointer<FilialStorageController> controller_;
    TextInput* search_;
    DropdownInput* filials_;
    BalancePanel* panel_;
    QPushButton* level_;
    // Filled once in the constructor; redrawSummary only changes the texts.
    QList<QLabel*> summary_;
};
