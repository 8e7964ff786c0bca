#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace demo {

class Connection;
class Statement;

// Turns the catalog and account rows of one company into the JSON records the program reads. Each
// record is built once per request and reused wherever it is nested (a product inside invoices,
// orders, menus...).
class RecordWriter {
public:
  RecordWriter(Connection &conn, int64_t companyId, std::string mediaBase);

  Connection &conn() { return conn_; }
  int64_t companyId() const { return companyId_; }

  // A product or stuff of this company, deleted ones included (documents keep naming them); null
  // when the id names none.
  nlohmann::json product(int64_t id);
  nlohmann::json products(int type, const std::string &barcode = {});
  // The product as orders and reports carry it: names, price, unit and department, without its stock,
  // recipe and attributes, which would make every order of a report many times larger.
  nlohmann::json productBrief(int64_t id);
  nlohmann::json department(int64_t id);
  nlohmann::json departments();
  nlohmann::json measurement(int64_t id);
  nlohmann::json measurements();
  nlohmann::json provider(int64_t id);
  nlohmann::json providers();
  nlohmann::json attribute(int64_t id);
  nlohmann::json attributes();
  nlohmann::json branch(int64_t id);
  nlohmann::json branches();
  nlohmann::json role(int64_t id);
  nlohmann::json roles();
  nlohmann::json company();
  nlohmann::json user(int64_t userId);
  nlohmann::json users();
  std::optional<int64_t> userIdByUuid(const std::string &uuid);

  std::string imageUrl(const std::optional<std::string> &path) const;

private:
  // The records of the ids a query (with the company as its one parameter) answers, in its order.
  nlohmann::json listOf(const char *sql, nlohmann::json (RecordWriter::*one)(int64_t));
  nlohmann::json productFromRow(Statement &st, bool withStructure);
  void eachProduct(const std::string &where, const std::function<void(Statement &)> &bind,
                   const std::function<void(nlohmann::json)> &take, bool withStructure);
  nlohmann::json productAttributes(int64_t productId);
  nlohmann::json structureOf(int64_t stuffId);
  template <typename Build>
  nlohmann::json cached(std::unordered_map<int64_t, nlohmann::json> &cache, int64_t id, Build build);

  Connection &conn_;
  int64_t companyId_;
  std::string mediaBase_;
  std::unordered_map<int64_t, nlohmann::json> productCache_, briefCache_, departmentCache_, measureCache_,
      providerCache_, attributeCache_, branchCache_, roleCache_, userCache_;
  nlohmann::json company_;
  std::optional<std::unordered_map<int64_t, std::vector<int64_t>>> attributeLinks_;
};

} // namespace demo
