#pragma once

#include "database.h"
#include "field_reader.h"
#include "record_writer.h"
#include "request_context.h"
#include "service_context.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace demo {

// Runs work on a read snapshot or in a write transaction with the record writer of the caller's
// company.
template <typename F> nlohmann::json readRecords(ServiceContext &s, RequestContext &ctx, F &&work) {
  return s.db.read([&](Connection &c) {
    RecordWriter records(c, ctx.companyId(), s.warehouseBase);
    return nlohmann::json(work(records));
  });
}

template <typename F> nlohmann::json writeRecords(ServiceContext &s, RequestContext &ctx, F &&work) {
  return s.db.write([&](Connection &c) {
    RecordWriter records(c, ctx.companyId(), s.warehouseBase);
    return nlohmann::json(work(records));
  });
}

// Answers the record or the 404 of a missing one.
inline nlohmann::json found(nlohmann::json record, const std::string &what) {
  if (record.is_null())
    throw ApiError::notFound(what);
  return record;
}

// The three names of a catalog record ("name_uz", "name_ru", "name_en").
struct Names3 {
  std::string uz, ru, en;
  static Names3 read(FieldReader &in, const char *uzKey = "name_uz", const char *ruKey = "name_ru",
                     const char *enKey = "name_en") {
    return {in.text(uzKey), in.text(ruKey), in.text(enKey)};
  }
};

// Checks that an id names a row of the caller's company in a table, refusing it as a field error.
inline bool ownedBy(Connection &c, const char *table, int64_t id, int64_t companyId) {
  return c.scalarInt(std::string("SELECT 1 FROM ") + table + " WHERE id = ? AND company_id = ?", id,
                     companyId)
      .has_value();
}

// Deletes a record of the company unless another record still needs it.
inline nlohmann::json deleteUnlessUsed(ServiceContext &s, RequestContext &ctx, const char *table, const char *what,
                      std::vector<std::pair<std::string, std::string>> uses,
                      std::vector<std::string> cleanups = {}) {
  const int64_t id = ctx.pathId(0, what);
  return s.db.write([&](Connection &c) {
    if (!ownedBy(c, table, id, ctx.companyId()))
      throw ApiError::notFound(what);
    for (const auto &[sql, message] : uses)
      if (c.scalarInt(sql, id).value_or(0) > 0)
        throw ApiError::invalid(table, message);
    for (const auto &sql : cleanups)
      c.change(sql, id);
    c.change(std::string("DELETE FROM ") + table + " WHERE id = ?", id);
    return nlohmann::json(nullptr);
  });
}

} // namespace demo
