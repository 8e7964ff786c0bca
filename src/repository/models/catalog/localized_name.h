#pragma once

#include <QString>

#include <optional>

// The one rule behind every record's getProp: "name_uz", "name_ru" and "name_en" pick the name in
// that language; any other key gives none.
std::optional<QString> localizedName(const QString& key, const QString& uz, const QString& ru, const QString& en);
