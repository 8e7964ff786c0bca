#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {

class Connection;
class RecordWriter;

// What the point-of-sale terminals do, written the way the order service keeps it: shifts, orders,
// their items, pre-checks, kitchen print jobs and expenses, each event also written to the order log
// with a copy of the order as it stood. The simulator drives it live; the demo data drives it with
// past times to give the reports a history.
class OrderBook {
public:
  struct Line {
    int64_t productId = 0;
    double amount = 0;
    double price = 0;
  };

  OrderBook(Connection &conn, RecordWriter &records);

  int64_t openShift(int64_t userId, int64_t filialId, const std::string &at);
  void closeShift(int64_t shiftId, const std::string &at);
  int64_t openOrder(int64_t userId, int64_t filialId, int64_t tableId, std::optional<int64_t> shiftId,
                    const std::string &orderType, std::optional<int64_t> people,
                    std::optional<double> percent, const std::string &at);
  void addLines(int64_t orderId, const std::vector<Line> &lines, const std::string &at);
  // Takes an amount of an item back: the kitchen gets a print job with the negative amount.
  void refuse(int64_t orderId, int64_t itemId, double amount, const std::string &at,
              bool printerFailed);
  void precheck(int64_t orderId, const std::string &at);
  // Closes the order with a discount and the share of the total paid by card terminal (0..1).
  void close(int64_t orderId, double discount, double terminalShare, const std::string &at);
  int64_t addWaste(std::optional<int64_t> shiftId, int64_t userId, int64_t filialId, double amount,
                   const std::string &comment, const std::string &at);

private:
  void refreshSum(int64_t orderId);
  void log(const std::string &type, const std::string &data, const std::string &at);
  void printJob(int64_t orderId, const std::vector<int64_t> &itemIds,
                const std::vector<double> &amounts, const std::string &at, bool failed);

  Connection &conn_;
  RecordWriter &records_;
};

} // namespace demo
