/*
 * Turns the JSON lines of a body into InvoiceLine values by shape alone, gathering faults in the
 * caller's reader instead of stopping at the first bad line. Such a line is left out of the
 * result, so the caller must check the reader before it relies on the list. Attributes pass
 * through validAttributes before they are kept as text.
 */
#include "invoice_lines.h"

namespace demo {

using nlohmann::json;

bool InvoiceLines::validAttributes(FieldReader &in, const std::string &key, const json &entries) {
  constexpr size_t kMaxEntries = 1000;
  auto texts = [&](const json &list) {
    if (!list.is_array() || list.size() > kMaxEntries)
      return false;
    for (const auto &item : list)
      if (!item.is_string() || !in.checkLength(key, item.get_ref<const std::string &>()))
        return false;
    return true;
  };
  if (!entries.is_array() || entries.size() > kMaxEntries)
    return false;
  for (const auto &entry : entries) {
    if (!entry.is_object())
      return false;
    for (const auto &[name, value] : entry.items()) {
      // A name outside these three gives false, so one unknown field refuses the whole list. None
      // of the three is required, so an empty object passes.
      const bool fits = name == "amount" ? FieldReader::toReal(value).has_value()
                        : name == "names" || name == "values" ? texts(value)
                                                              : false;
      if (!fits)
        return false;
    }
  }
  return true;
}

std::vector<InvoiceLine> InvoiceLines::read(FieldReader &in, bool withPrice) {
  std::vector<InvoiceLine> lines;
  const json *rows = in.array("products");
  if (rows && rows->empty())
    in.fail("products", "The products list cannot be empty.");
  if (!rows)
    return lines;
  for (size_t i = 0; i < rows->size(); ++i) {
    const json &source = (*rows)[i];
    const std::string key = "products." + std::to_string(i);
    FieldReader row(source);
    const auto product = row.integer("product_id");
    const auto amount = row.real("amount");
    // Without prices a fixed 0.0 stands in, so the test for a missing price below cannot refuse a
    // transfer line.
    const auto price = withPrice ? row.real("price") : std::optional<double>(0.0);
    const json *attrs =
        source.is_object() && source.contains("attributes") && !source["attributes"].is_null() ? &source["attributes"]
                                                                                              : nullptr;
    if (attrs && !validAttributes(in, key, *attrs)) {
      in.fail(key, "The attributes must be a list of names, values and an amount.");
      continue;
    }
    if (row.hasErrors() || !product || !amount || !price) {
      in.fail(key, withPrice ? "Each line needs a product_id, an amount and a price."
                             : "Each line needs a product_id and an amount.");
      continue;
    }
    // An empty attribute list is kept as absent, not as the text [].
    lines.push_back({key, *product, *amount, *price,
                     attrs && !attrs->empty() ? std::optional<std::string>(attrs->dump()) : std::nullopt});
  }
  return lines;
}

} // namespace demo
