#pragma once

#include "database.h"
#include "field_reader.h"
#include "record_writer.h"
#include "request_context.h"
#include "service_context.h"

#include <nlohmann/json.hpp>

#include <string>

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

} // namespace demo
