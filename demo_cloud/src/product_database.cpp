/*
 * Serves product data by code to holders of a bearer token, and generated pictures to anyone who
 * asks for them. The products sit in a fixed table without codes; a code is computed from the
 * row's position, and a lookup recomputes the codes until one matches. A found product carries a
 * picture address under the same base, which the second route answers by painting a tile from the
 * code's digits.
 */
#include "product_database.h"

#include "ean13.h"
#include "png_painter.h"
#include "router.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace demo {

using nlohmann::json;

namespace {

struct Known {
  const char *ru, *en, *brand;
};

// A row's position determines its code, so new rows belong at the end; inserting or reordering
// rows would give existing products other codes.
const std::array<Known, 30> kKnown = {{
    {"Молоко 3,2% 1 л", "Milk 3.2% 1 l", "Nestle"},
    {"Кефир 2,5% 0,9 л", "Kefir 2.5% 0.9 l", "Lactel"},
    {"Йогурт клубничный 125 г", "Strawberry yogurt 125 g", "Danone"},
    {"Сыр Российский 200 г", "Russian cheese 200 g", "Hochland"},
    {"Масло сливочное 82% 180 г", "Butter 82% 180 g", "President"},
    {"Макароны спагетти 400 г", "Spaghetti 400 g", "Barilla"},
    {"Рис длиннозёрный 900 г", "Long grain rice 900 g", "Mistral"},
    {"Гречка ядрица 800 г", "Buckwheat 800 g", "Uvelka"},
    {"Мука пшеничная 2 кг", "Wheat flour 2 kg", "Makfa"},
    {"Сахар-песок 1 кг", "Granulated sugar 1 kg", "Chaykovskiy"},
    {"Чай чёрный 100 пакетиков", "Black tea 100 bags", "Ahmad Tea"},
    {"Чай зелёный 25 пакетиков", "Green tea 25 bags", "Greenfield"},
    {"Кофе растворимый 95 г", "Instant coffee 95 g", "Nescafe"},
    {"Кофе в зёрнах 1 кг", "Coffee beans 1 kg", "Lavazza"},
    {"Шоколад молочный 90 г", "Milk chocolate 90 g", "Alpen Gold"},
    {"Печенье овсяное 300 г", "Oat biscuits 300 g", "Yubileynoye"},
    {"Кетчуп томатный 350 г", "Tomato ketchup 350 g", "Heinz"},
    {"Майонез 67% 400 г", "Mayonnaise 67% 400 g", "Mr. Ricco"},
    {"Вода питьевая 1,5 л", "Drinking water 1.5 l", "Hydrolife"},
    {"Газированный напиток 1 л", "Soft drink 1 l", "Coca-Cola"},
    {"Сок апельсиновый 1 л", "Orange juice 1 l", "Rich"},
    {"Энергетический напиток 0,25 л", "Energy drink 0.25 l", "Red Bull"},
    {"Чипсы с солью 150 г", "Salted crisps 150 g", "Lay's"},
    {"Шампунь 400 мл", "Shampoo 400 ml", "Head & Shoulders"},
    {"Мыло туалетное 90 г", "Toilet soap 90 g", "Dove"},
    {"Зубная паста 100 мл", "Toothpaste 100 ml", "Colgate"},
    {"Стиральный порошок 3 кг", "Washing powder 3 kg", "Ariel"},
    {"Средство для посуды 500 мл", "Dish soap 500 ml", "Fairy"},
    {"Салфетки бумажные 100 шт", "Paper napkins 100 pcs", "Zewa"},
    {"Батарейки AA 4 шт", "AA batteries 4 pcs", "Duracell"},
}};

} // namespace

ProductDatabase::ProductDatabase(std::string token, std::string baseUrl)
    : token_(std::move(token)), baseUrl_(std::move(baseUrl)) {}

size_t ProductDatabase::knownCount() { return kKnown.size(); }

std::string ProductDatabase::knownCode(size_t index) {
  // Neighbouring rows are 13 apart in the number passed on: index 0 gives 700000000 and index 2
  // gives 700000026.
  return Ean13::make(460, 700000000 + static_cast<int64_t>(index) * 13, 9);
}

void ProductDatabase::install(httplib::Server &server) {
  // The handler keeps a pointer to this object, which therefore has to outlive the server's use of
  // the route. The pattern takes 1 to 64 characters without a slash.
  server.Get(R"(/api/v2/product/([^/]{1,64}))", [this](const httplib::Request &req, httplib::Response &res) {
    const std::string header = req.get_header_value("Authorization");
    // The length test comes first because the later parts depend on it: it guarantees seven
    // characters for the scheme and exactly as many bytes as sodium_memcmp reads. The scheme is
    // compared in any letter case, since the header is lowered and the literal is already lower
    // case. The token must match exactly, and sodium_memcmp compares it in constant time.
    const bool authorised =
        header.size() == 7 + token_.size() &&
        std::equal(header.begin(), header.begin() + 7, "bearer ",
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }) &&
        sodium_memcmp(header.data() + 7, token_.data(), token_.size()) == 0;
    // The token is checked before the lookup, so without it known and unknown codes get the same
    // answer.
    if (!authorised) {
      Router::sendEnvelope(res, 401, json{{"message", "Unauthorized"}});
      return;
    }
    const std::string code = req.matches[1].str();
    for (size_t i = 0; i < kKnown.size(); ++i) {
      if (knownCode(i) != code)
        continue;
      Router::sendEnvelope(res, 200,
                           json{{"product",
                                 {{"barcode", code},
                                  {"brand", kKnown[i].brand},
                                  {"titles", {{"ru", kKnown[i].ru}, {"en", kKnown[i].en}}},
                                  {"images", {{{"url", baseUrl_ + "/images/" + code + ".png"}}}}}}});
      return;
    }
    Router::sendEnvelope(res, 404, json{{"message", "Product not found"}});
  });
  server.Get(R"(/images/(\d{13})\.png)", [](const httplib::Request &req, httplib::Response &res) {
    // Thirteen digits always fit in 64 bits, so the conversion cannot overflow. The table is not
    // consulted: a code without a product gets a picture too, and the same code always gets the
    // same one.
    res.set_content(PngPainter::tile(std::stoull(req.matches[1].str()), 240), "image/png");
  });
}

} // namespace demo
