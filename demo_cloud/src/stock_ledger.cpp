/*
 * Keeps stock amounts and cost prices for one company on the caller's connection. An empty branch
 * selects the storages table, a given one filial_storages. Changes go through add, which makes
 * sure the row exists, works out the new cost and updates both columns in one statement; set is
 * expressed as an add of the difference.
 */
#include "stock_ledger.h"

#include "database.h"

namespace demo {

StockLedger::StockLedger(Connection &conn, int64_t companyId) : conn_(conn), companyId_(companyId) {}

// An existing row is left as it is. A new branch row starts at amount 0 with the main storage's
// price, or NULL when the main storage has no row for the product.
void StockLedger::ensureRow(std::optional<int64_t> branch, int64_t productId) {
  if (branch)
    conn_.change("INSERT OR IGNORE INTO filial_storages (company_id, filial_id, product_id, amount, "
                 "default_amount, price) VALUES (?, ?, ?, 0, 0, "
                 "(SELECT price FROM storages WHERE company_id = ? AND product_id = ?))",
                 companyId_, *branch, productId, companyId_, productId);
  else
    conn_.change("INSERT OR IGNORE INTO storages (company_id, product_id, amount, default_amount) "
                 "VALUES (?, ?, 0, 0)",
                 companyId_, productId);
}

double StockLedger::amount(std::optional<int64_t> branch, int64_t productId) {
  if (branch)
    return conn_.scalarReal("SELECT amount FROM filial_storages WHERE filial_id = ? AND product_id = ?",
                            *branch, productId);
  return conn_.scalarReal("SELECT amount FROM storages WHERE company_id = ? AND product_id = ?",
                          companyId_, productId);
}

double StockLedger::costPrice(std::optional<int64_t> branch, int64_t productId) {
  if (branch)
    return conn_.scalarReal("SELECT price FROM filial_storages WHERE filial_id = ? AND product_id = ?",
                            *branch, productId);
  return conn_.scalarReal("SELECT price FROM storages WHERE company_id = ? AND product_id = ?",
                          companyId_, productId);
}

void StockLedger::add(std::optional<int64_t> branch, int64_t productId, double amount,
                      std::optional<double> unitCost) {
  ensureRow(branch, productId);
  const double before = this->amount(branch, productId);
  std::optional<double> cost;
  if (unitCost && amount > 0) {
    const double oldCost = costPrice(branch, productId);
    // With 10 in stock at 4, adding 5 at 7 gives (40 + 35) / 15 = 5. A balance of zero or less has
    // no value to average, so the new unit cost is taken alone.
    cost = before > 0 ? (before * oldCost + amount * *unitCost) / (before + amount) : *unitCost;
  }
  if (branch)
    conn_.change("UPDATE filial_storages SET amount = amount + ?, price = COALESCE(?, price) "
                 "WHERE filial_id = ? AND product_id = ?",
                 amount, cost, *branch, productId);
  else
    conn_.change("UPDATE storages SET amount = amount + ?, price = COALESCE(?, price) "
                 "WHERE company_id = ? AND product_id = ?",
                 amount, cost, companyId_, productId);
}

void StockLedger::set(std::optional<int64_t> branch, int64_t productId, double amount) {
  ensureRow(branch, productId);
  // Going from 15 to 12 adds -3. No unit cost is passed, so a correction leaves the price alone.
  add(branch, productId, amount - this->amount(branch, productId), std::nullopt);
}

} // namespace demo
