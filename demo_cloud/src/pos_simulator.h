#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace demo {

class Database;
class Connection;

// The point-of-sale terminals of the demo companies: while it runs, cashiers and waiters open shifts,
// take orders at tables, send items to the kitchen (now and then taking one back), print pre-checks,
// close orders with cash, card and discounts, pay small expenses and close shifts, so that the live
// reports and the dashboard move.
class PosSimulator {
public:
  PosSimulator(Database &db, std::string mediaBase, std::chrono::milliseconds interval);
  ~PosSimulator();

  void start();
  void stop();
  // One step for every company; the thread calls it at each interval.
  void step();

private:
  void stepCompany(Connection &conn, int64_t companyId);
  double chance();

  Database &db_;
  std::string mediaBase_;
  std::chrono::milliseconds interval_;
  std::mt19937 random_{std::random_device{}()};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

} // namespace demo
