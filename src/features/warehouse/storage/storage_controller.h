#pragma once

#include "features/warehouse/storage/balance_controller.h"

// The main storage's balances: the "/storage_view" page and the picker the branch income opens.
class StorageController : public BalanceController {
    Q_OBJECT
public:
    using BalanceController::BalanceController;

    void onInit() override;
    void onReady() override;

    void loadList();

    // Whether onInit sets the app bar title: the picker sheet shares the page's controller or
    // brings one that must not rename the page under it.
    void setTitled(bool titled) { titled_ = titled; }

protected:
    void sendDefault(int id, double amount, std::function<void(bool)> done) override;

private:
    bool titled_ = true;
};
