#pragma once

#include <optional>

class JsonFields;
class JsonValue;

// A stock balance without its product: what a product carries of its own balance in a list, and
// what a balance row holds beside its product. Kept apart from the row so that a product's
// balance does not set aside room for a whole product of its own.
struct StockBalance {
    int id = 0;
    double amount = 0;
    int type = 0; // 1 stuff, 2 product
    std::optional<double> price;
    double defaultAmount = 0;

    static StockBalance read(const JsonValue& value);
    // The balance's members of a record that has more (a balance row with its product).
    static StockBalance readFrom(const JsonFields& json);
};
