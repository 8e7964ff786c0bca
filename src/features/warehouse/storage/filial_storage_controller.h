#pragma once

#include "features/reports/period/report_period.h"
#include "features/warehouse/storage/balance_controller.h"

#include <QJsonObject>

#include <optional>

// A branch's balances and its summary, for the "/filial_storage_view" page: nothing until a
// branch is chosen, then that branch's rows and summary.
class FilialStorageController : public BalanceController {
    Q_OBJECT
public:
    using BalanceController::BalanceController;

    void onInit() override;

    // The rows of the branch (the spinner covers only them), then its summary. Only the answers
    // of the latest choice are kept: another branch chosen meanwhile, or this one chosen again,
    // drops what was still coming for the earlier choice.
    void loadList(int filialId);

    std::optional<int> filialId() const { return filialId_; }
    const QJsonObject& summary() const { return summary_; }
    // One of the summary's figures; 0 when the server left it out.
    double summaryValue(const QString& key) const;

protected:
    void sendDefault(int id, double amount, std::function<void(bool)> done) override;

private:
    std::optional<int> filialId_;
    QJsonObject summary_;
    LatestAnswer choice_;
};
