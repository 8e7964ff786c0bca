#pragma once

#include "field_reader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {

// One line of an invoice or transfer body as sent, before the database is asked about its product.
struct InvoiceLine {
  std::string key; // "products.N": where the faults of the line are reported
  int64_t productId = 0;
  double amount = 0;
  double price = 0; // 0 for a transfer, which carries no prices
  std::optional<std::string> attributes; // the attribute entries as JSON text, when there are any
};

// The "products" lines of an invoice body, read for their shape only.
class InvoiceLines {
public:
  // The lines with a product_id, an amount and (withPrice) a price; the list missing or empty, and each
  // line of another shape, are refused into `in`.
  static std::vector<InvoiceLine> read(FieldReader &in, bool withPrice);

  // Whether attribute entries have the shape the program sends: a list of
  // {"names": [text], "values": [text], "amount": number}. They are stored as text and sent back in
  // every invoice, so nothing of another shape is kept.
  static bool validAttributes(FieldReader &in, const std::string &key, const nlohmann::json &entries);
};

} // namespace demo
