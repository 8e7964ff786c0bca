#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace demo {

class RecordWriter;

// The point-of-sale records: orders with their items and prices, shifts with what they earned, and
// expenses.
class OrderWriter {
public:
  explicit OrderWriter(RecordWriter &records);

  nlohmann::json order(int64_t orderId, bool withItems = true);
  nlohmann::json openOrders(bool withItems);
  nlohmann::json closedOrders(const std::string &fromUtc, const std::string &toUtc,
                              int64_t productId = 0);
  nlohmann::json soldProducts(const std::string &fromUtc, const std::string &toUtc);
  nlohmann::json items(int64_t orderId);
  nlohmann::json shift(int64_t shiftId);
  nlohmann::json shifts(const std::string &fromUtc, const std::string &toUtc);
  nlohmann::json openShifts();
  nlohmann::json wastes(int64_t filialId, const std::string &fromUtc, const std::string &toUtc);

private:
  RecordWriter &records_;
};

} // namespace demo
