/*
 * Reads a quick-sale button whose product comes nested and whose branch comes as an id, so a
 * KnownBranches holding that branch must be alive on this thread.
 */
#include "repository/models/catalog/fast_access.h"

#include "repository/json/json_fields.h"
#include "repository/models/catalog/known_branches.h"

FastAccess FastAccess::read(const JsonValue& value)
{
    const JsonFields json(value, "FastAccess");
    FastAccess access;
    access.id = json.optionalInt("id");
    access.filial = branchById(json, "filial_id");
    access.product = json.record<Product>("product");
    return access;
}

FastAccess FastAccess::fromJson(const QJsonObject& json)
{
    return readFromQJson<FastAccess>(json);
}
