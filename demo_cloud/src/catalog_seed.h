#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace demo {

class Connection;

// What the demo data of one company holds once its catalog is written; the activity seed builds on it.
struct SeededCompany {
  struct Item {
    int64_t id = 0;
    int type = 2;
    double cost = 0;
    double price = 0;
    bool weighed = false;
    std::string group; // "dish", "drink", "coffee", "dessert", "salad", "ingredient", "grocery"...
  };
  struct Terminal {
    int64_t userId = 0;
    std::string role;
    int64_t branchId = 0;
  };

  int64_t id = 0;
  std::string domain;
  bool cafe = true;
  std::vector<int64_t> branches;
  std::map<int64_t, std::vector<int64_t>> departments; // branch -> its departments (kitchen first)
  std::map<std::string, int64_t> staff;                // role -> user id (back office)
  std::vector<Terminal> terminals;                     // cashiers and waiters
  std::vector<int64_t> providers;
  std::vector<Item> items;
  std::map<int64_t, std::vector<int64_t>> tables; // branch -> tables
};

// The catalog of a demo company: units, departments, providers, attributes, products with EAN-13
// codes and pictures, stuffs with recipes, clients, services, tables, menu and fast access.
class CatalogSeed {
public:
  CatalogSeed(Connection &conn, std::mt19937 &random);
  void write(SeededCompany &company);

private:
  int64_t unit(const std::string &key) const { return units_.at(key); }
  int64_t addProduct(SeededCompany &company, int type, const std::string &uz, const std::string &ru,
                     const std::string &en, const std::string &unitKey, double cost, double price,
                     int64_t departmentId, const std::string &group, bool withBarcode);
  void writeUnits(SeededCompany &company);
  void writeDepartments(SeededCompany &company);
  void writeProviders(SeededCompany &company);
  void writeAttributes(SeededCompany &company);
  void writeCafeProducts(SeededCompany &company);
  void writeStoreProducts(SeededCompany &company);
  void writeDrinks(SeededCompany &company, int64_t departmentId);
  void writeStuffs(SeededCompany &company);
  void writeClientsAndServices(SeededCompany &company);
  void writeFrontOfHouse(SeededCompany &company);

  Connection &conn_;
  std::mt19937 &random_;
  std::map<std::string, int64_t> units_;
  std::map<std::string, int64_t> byEnglishName_;
  std::vector<int64_t> attributes_;
  int64_t barcodeSerial_ = 0;
  int64_t ikpuSerial_ = 0;
};

} // namespace demo
