#pragma once

#include <string>

namespace demo {

class Database;

// The demo data: a café ("demo-cafe") and a shop ("demo-store"), written once into an empty data file.
class DemoSeed {
public:
  // Writes the demo data when the file holds no company yet; answers whether it did.
  static bool seedIfEmpty(Database &db, const std::string &mediaBase);
  // Tops the company's generated catalog up to `count` extra products, in one transaction.
  static int addLargeCatalog(Database &db, const std::string &domain, int count);
  static std::string newUuid();
};

} // namespace demo
