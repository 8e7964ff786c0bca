#pragma once

#include "catalog_seed.h"

#include <ctime>
#include <random>
#include <string>

namespace demo {

class Connection;

// The life of a demo company so far: stock balances, invoices in every state, inventory counts and
// five days of point-of-sale history (shifts, orders, logs, expenses).
class ActivitySeed {
public:
  ActivitySeed(Connection &conn, std::mt19937 &random, std::string mediaBase);
  void write(const SeededCompany &company);

private:
  void writeStock(const SeededCompany &company);
  void writeInvoices(const SeededCompany &company);
  void writeInventories(const SeededCompany &company);
  void writeHistory(const SeededCompany &company);
  std::string daysAgo(int days, int hour, int minute = 0) const;
  double pick(double low, double high);
  int pickInt(int low, int high);

  Connection &conn_;
  std::mt19937 &random_;
  std::string mediaBase_;
  std::time_t now_;
};

} // namespace demo
