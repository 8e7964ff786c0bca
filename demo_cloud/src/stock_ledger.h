#pragma once

#include <cstdint>
#include <optional>

namespace demo {

class Connection;

// Stock balances of the main storage (branch none) and of the branches. Goods that come in with a
// price move the balance's cost price to the weighted average; goods that go out keep it.
class StockLedger {
public:
  StockLedger(Connection &conn, int64_t companyId);

  double amount(std::optional<int64_t> branch, int64_t productId);
  double costPrice(std::optional<int64_t> branch, int64_t productId);
  void add(std::optional<int64_t> branch, int64_t productId, double amount,
           std::optional<double> unitCost);
  void set(std::optional<int64_t> branch, int64_t productId, double amount);

private:
  void ensureRow(std::optional<int64_t> branch, int64_t productId);

  Connection &conn_;
  int64_t companyId_;
};

} // namespace demo
