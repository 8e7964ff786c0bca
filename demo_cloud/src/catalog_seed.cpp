/*
 * Fills the database with one demo company's catalogue, for a café or a store, from fixed tables
 * of trilingual names, costs and recipes. The run goes from units, departments, suppliers and
 * attributes to products, then composed items, and ends with the menu, quick-access rows and
 * tables. Later steps use the ids gathered by earlier ones, partly in the seeder's own members and
 * partly in the SeededCompany passed through. Products go through one shared method, which records
 * them for recipe lookup and menu building, so the order of the steps matters.
 */
#include "catalog_seed.h"

#include "database.h"
#include "ean13.h"
#include "media_store.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace demo {

namespace {

// The three texts go to the name_uz, name_ru and name_en columns. The English one of a product is
// also its lookup key for recipes, so changing it here means changing it in the recipe parts too.
struct Names {
  const char *uz, *ru, *en;
};

// Rounds to the nearest multiple of step, halves away from zero: roundTo(4800, 500) computes 9.6,
// rounds it to 10 and gives 5000. The step must not be zero.
double roundTo(double value, double step) { return std::round(value / step) * step; }

struct Good {
  Names name;
  // Must be one of the keys that writeUnits stores, because addProduct looks the measurement up by
  // this text. The value "kg" also marks the product as sold by weight.
  const char *unit;
  // Purchase cost for one unit. The selling price is not kept in the tables: the writing methods
  // derive it with a markup of their own.
  double cost;
  // Compared as plain text when a department and a menu category are chosen. A group that no
  // category in writeFrontOfHouse lists, such as "ingredient" or "household", stays off the menu.
  const char *group;
};

// Ingredients of the café's kitchen and bar.
const Good kCafeGoods[] = {
    {{"Un", "Мука", "Flour"}, "kg", 6000, "ingredient"},
    {{"Shakar", "Сахар", "Sugar"}, "kg", 12000, "ingredient"},
    {{"Sut", "Молоко", "Milk"}, "l", 11000, "ingredient"},
    {{"Tuxum", "Яйца", "Eggs"}, "pcs", 1500, "ingredient"},
    {{"Mol go'shti", "Говядина", "Beef"}, "kg", 95000, "ingredient"},
    {{"Qo'y go'shti", "Баранина", "Lamb"}, "kg", 110000, "ingredient"},
    {{"Tovuq", "Курица", "Chicken"}, "kg", 38000, "ingredient"},
    {{"Guruch", "Рис", "Rice"}, "kg", 18000, "ingredient"},
    {{"Piyoz", "Лук", "Onion"}, "kg", 4000, "ingredient"},
    {{"Sabzi", "Морковь", "Carrot"}, "kg", 5000, "ingredient"},
    {{"Pomidor", "Помидоры", "Tomatoes"}, "kg", 14000, "ingredient"},
    {{"Bodring", "Огурцы", "Cucumbers"}, "kg", 12000, "ingredient"},
    {{"Kartoshka", "Картофель", "Potatoes"}, "kg", 6000, "ingredient"},
    {{"O'simlik yog'i", "Растительное масло", "Sunflower oil"}, "l", 22000, "ingredient"},
    {{"Sariyog'", "Сливочное масло", "Butter"}, "kg", 85000, "ingredient"},
    {{"Pishloq", "Сыр", "Cheese"}, "kg", 90000, "ingredient"},
    {{"Qahva donlari", "Кофе в зёрнах", "Coffee beans"}, "kg", 240000, "ingredient"},
    {{"Ko'k choy", "Зелёный чай", "Green tea"}, "kg", 60000, "ingredient"},
    {{"Qora choy", "Чёрный чай", "Black tea"}, "kg", 55000, "ingredient"},
    {{"Limon", "Лимон", "Lemon"}, "kg", 25000, "ingredient"},
    {{"Qaymoq", "Сливки", "Cream"}, "l", 40000, "ingredient"},
    {{"Tuz", "Соль", "Salt"}, "kg", 3000, "ingredient"},
    {{"Qora murch", "Чёрный перец", "Black pepper"}, "kg", 80000, "ingredient"},
    {{"Non", "Лепёшка", "Flatbread"}, "pcs", 4000, "ingredient"},
    {{"Salat bargi", "Листья салата", "Lettuce"}, "kg", 30000, "ingredient"},
    {{"Zaytun moyi", "Оливковое масло", "Olive oil"}, "l", 120000, "ingredient"},
    {{"Lag'mon xamiri", "Лапша для лагмана", "Lagman noodles"}, "kg", 20000, "ingredient"},
    {{"Sarimsoq", "Чеснок", "Garlic"}, "kg", 30000, "ingredient"},
    {{"Ko'katlar", "Зелень", "Herbs"}, "kg", 20000, "ingredient"},
    {{"Shokolad", "Шоколад", "Chocolate"}, "kg", 150000, "ingredient"},
    {{"Mevalar", "Фрукты", "Fruit mix"}, "kg", 30000, "ingredient"},
    {{"Muz", "Лёд", "Ice"}, "kg", 2000, "ingredient"},
};

// Position matters: writeDrinks raises the base cost by 250 for each next brand, so inserting a
// name in the middle changes the costs of those after it.
const char *kDrinkBrands[] = {"Coca-Cola", "Fanta",      "Sprite",     "Pepsi",   "Mirinda",
                              "7Up",       "Nestle Pure Life", "Hydrolife", "Bonaqua", "Borjomi",
                              "Lipton Ice Tea", "Fuse Tea", "Rich",      "Dena",    "Piko",
                              "Red Bull",  "Flash",      "Schweppes",  "Moxito",  "Chortoq"};
// Listed from small to large, since writeDrinks raises the cost factor by 0.6 from one entry to
// the next.
const Names kDrinkSizes[] = {{"0.33 l", "0,33 л", "0.33 l"},
                             {"0.5 l", "0,5 л", "0.5 l"},
                             {"1 l", "1 л", "1 l"},
                             {"1.5 l", "1,5 л", "1.5 l"}};

// Base goods, not final products: writeStoreProducts crosses each with four lines and two sizes,
// so these 28 rows become 224 products. The cost here is that of the first line in the small size.
const Good kStoreGoods[] = {
    {{"Sut", "Молоко", "Milk"}, "pcs", 9000, "dairy"},
    {{"Kefir", "Кефир", "Kefir"}, "pcs", 9500, "dairy"},
    {{"Yogurt", "Йогурт", "Yogurt"}, "pcs", 7000, "dairy"},
    {{"Qatiq", "Катык", "Katyk"}, "pcs", 8000, "dairy"},
    {{"Smetana", "Сметана", "Sour cream"}, "pcs", 12000, "dairy"},
    {{"Sariyog'", "Масло сливочное", "Butter"}, "pcs", 24000, "dairy"},
    {{"Tvorog", "Творог", "Cottage cheese"}, "pcs", 16000, "dairy"},
    {{"Makaron", "Макароны", "Pasta"}, "pcs", 9000, "grocery"},
    {{"Guruch", "Рис", "Rice"}, "pcs", 17000, "grocery"},
    {{"Grechka", "Гречка", "Buckwheat"}, "pcs", 15000, "grocery"},
    {{"Un", "Мука", "Flour"}, "pcs", 7000, "grocery"},
    {{"Shakar", "Сахар", "Sugar"}, "pcs", 12000, "grocery"},
    {{"Tuz", "Соль", "Salt"}, "pcs", 3000, "grocery"},
    {{"Choy", "Чай", "Tea"}, "pcs", 18000, "grocery"},
    {{"Qahva", "Кофе", "Coffee"}, "pcs", 45000, "grocery"},
    {{"Pechenye", "Печенье", "Biscuits"}, "pcs", 11000, "grocery"},
    {{"Konfet", "Конфеты", "Sweets"}, "pcs", 25000, "grocery"},
    {{"Ketchup", "Кетчуп", "Ketchup"}, "pcs", 10000, "grocery"},
    {{"Mayonez", "Майонез", "Mayonnaise"}, "pcs", 11000, "grocery"},
    {{"Konserva no'xat", "Горошек консервированный", "Canned peas"}, "pcs", 9000, "grocery"},
    {{"Tuxum", "Яйца", "Eggs"}, "pcs", 14000, "grocery"},
    {{"Non", "Хлеб", "Bread"}, "pcs", 3500, "bakery"},
    {{"Kruassan", "Круассан", "Croissant"}, "pcs", 6000, "bakery"},
    {{"Shampun", "Шампунь", "Shampoo"}, "pcs", 30000, "household"},
    {{"Sovun", "Мыло", "Soap"}, "pcs", 6000, "household"},
    {{"Tish pastasi", "Зубная паста", "Toothpaste"}, "pcs", 15000, "household"},
    {{"Kir yuvish kukuni", "Стиральный порошок", "Washing powder"}, "pcs", 35000, "household"},
    {{"Idish yuvish vositasi", "Средство для посуды", "Dish soap"}, "pcs", 14000, "household"},
};
// The order sets the cost factor: 1.0, 1.15, 1.3 and 1.45 from first to last.
const Names kStoreLines[] = {{"Classic", "Классика", "Classic"},
                             {"Premium", "Премиум", "Premium"},
                             {"Eco", "Эко", "Eco"},
                             {"Family", "Семейный", "Family"}};
const Names kStoreSizes[] = {{"kichik", "малый", "small"}, {"katta", "большой", "large"}};

// Goods sold by weight: the scales print their labels.
const Good kWeighedGoods[] = {
    {{"Olma", "Яблоки", "Apples"}, "kg", 12000, "produce"},
    {{"Banan", "Бананы", "Bananas"}, "kg", 18000, "produce"},
    {{"Apelsin", "Апельсины", "Oranges"}, "kg", 20000, "produce"},
    {{"Uzum", "Виноград", "Grapes"}, "kg", 22000, "produce"},
    {{"Kartoshka", "Картофель", "Potatoes"}, "kg", 6000, "produce"},
    {{"Pomidor", "Помидоры", "Tomatoes"}, "kg", 14000, "produce"},
    {{"Bodring", "Огурцы", "Cucumbers"}, "kg", 11000, "produce"},
    {{"Piyoz", "Лук", "Onion"}, "kg", 4000, "produce"},
    {{"Kolbasa", "Колбаса", "Sausage"}, "kg", 70000, "deli"},
    {{"Pishloq", "Сыр", "Cheese"}, "kg", 85000, "deli"},
    {{"Mol go'shti", "Говядина", "Beef"}, "kg", 95000, "deli"},
    {{"Tovuq", "Курица", "Chicken"}, "kg", 36000, "deli"},
};

// A product made of other products. Its cost is not stored here but summed from the parts in
// writeStuffs.
struct Recipe {
  Names name;
  // Zero means no fixed price; writeStuffs then takes the summed cost plus 20 percent.
  double price;
  const char *group;
  std::vector<std::pair<const char *, double>> parts; // English name of the component, amount
};

// Order matters: a recipe may use an earlier one as a part, but not a later one. Dough and minced
// meat come first because somsa, manti and the Napoleon cake look them up by name. The list is
// built on the first call and then shared by reference.
const std::vector<Recipe> &cafeRecipes() {
  static const std::vector<Recipe> recipes = {
      {{"Xamir", "Тесто", "Dough"}, 0, "semi", {{"Flour", 0.6}, {"Eggs", 2}, {"Salt", 0.01}}},
      {{"Qiyma", "Фарш", "Minced meat"}, 0, "semi", {{"Beef", 0.7}, {"Onion", 0.3}}},
      {{"Osh", "Плов", "Plov"}, 35000, "dish",
       {{"Rice", 0.15}, {"Lamb", 0.1}, {"Carrot", 0.1}, {"Onion", 0.05}, {"Sunflower oil", 0.03}}},
      {{"Lag'mon", "Лагман", "Lagman"}, 32000, "dish",
       {{"Lagman noodles", 0.15}, {"Beef", 0.08}, {"Tomatoes", 0.05}, {"Garlic", 0.005}}},
      {{"Shashlik", "Шашлык", "Shashlik"}, 28000, "dish",
       {{"Lamb", 0.15}, {"Onion", 0.05}, {"Salt", 0.002}, {"Black pepper", 0.001}}},
      {{"Somsa", "Самса", "Somsa"}, 9000, "dish", {{"Dough", 0.1}, {"Minced meat", 0.08}, {"Butter", 0.01}}},
      {{"Manti", "Манты", "Manti"}, 30000, "dish", {{"Dough", 0.12}, {"Minced meat", 0.15}}},
      {{"Sho'rva", "Шурпа", "Shurpa"}, 25000, "dish",
       {{"Lamb", 0.1}, {"Potatoes", 0.1}, {"Carrot", 0.05}, {"Herbs", 0.01}}},
      {{"Tovuq sho'rva", "Куриный суп", "Chicken soup"}, 22000, "dish",
       {{"Chicken", 0.1}, {"Potatoes", 0.1}, {"Carrot", 0.03}, {"Herbs", 0.01}}},
      {{"Fri kartoshka", "Картофель фри", "French fries"}, 15000, "dish",
       {{"Potatoes", 0.25}, {"Sunflower oil", 0.05}, {"Salt", 0.002}}},
      {{"Omlet", "Омлет", "Omelette"}, 16000, "dish", {{"Eggs", 3}, {"Milk", 0.05}, {"Butter", 0.01}}},
      {{"Quymoq", "Блины", "Pancakes"}, 18000, "dish",
       {{"Flour", 0.08}, {"Milk", 0.15}, {"Eggs", 1}, {"Sugar", 0.01}}},
      {{"Sezar salati", "Салат Цезарь", "Caesar salad"}, 38000, "salad",
       {{"Chicken", 0.1}, {"Lettuce", 0.08}, {"Cheese", 0.03}, {"Olive oil", 0.02}}},
      {{"Achchiq-chuchuk", "Салат Ачичук", "Achichuk salad"}, 15000, "salad",
       {{"Tomatoes", 0.15}, {"Onion", 0.05}, {"Herbs", 0.01}}},
      {{"Bahor salati", "Весенний салат", "Spring salad"}, 17000, "salad",
       {{"Cucumbers", 0.1}, {"Tomatoes", 0.1}, {"Herbs", 0.01}, {"Olive oil", 0.01}}},
      {{"Espresso", "Эспрессо", "Espresso"}, 12000, "coffee", {{"Coffee beans", 0.009}}},
      {{"Amerikano", "Американо", "Americano"}, 14000, "coffee", {{"Coffee beans", 0.009}}},
      {{"Kapuchino", "Капучино", "Cappuccino"}, 20000, "coffee", {{"Coffee beans", 0.009}, {"Milk", 0.15}}},
      {{"Latte", "Латте", "Latte"}, 22000, "coffee", {{"Coffee beans", 0.009}, {"Milk", 0.2}}},
      {{"Ko'k choy (choynak)", "Зелёный чай (чайник)", "Green tea (pot)"}, 8000, "coffee",
       {{"Green tea", 0.01}, {"Lemon", 0.02}}},
      {{"Qora choy (choynak)", "Чёрный чай (чайник)", "Black tea (pot)"}, 8000, "coffee", {{"Black tea", 0.01}}},
      {{"Limonad", "Лимонад", "Lemonade"}, 18000, "coffee", {{"Lemon", 0.05}, {"Sugar", 0.03}, {"Ice", 0.1}}},
      {{"Chizkeyk", "Чизкейк", "Cheesecake"}, 28000, "dessert",
       {{"Cheese", 0.08}, {"Cream", 0.05}, {"Sugar", 0.03}, {"Eggs", 1}}},
      {{"Napoleon", "Наполеон", "Napoleon cake"}, 25000, "dessert",
       {{"Dough", 0.08}, {"Butter", 0.04}, {"Milk", 0.1}, {"Sugar", 0.04}}},
      {{"Shokoladli tort", "Шоколадный торт", "Chocolate cake"}, 27000, "dessert",
       {{"Chocolate", 0.05}, {"Flour", 0.05}, {"Eggs", 1}, {"Sugar", 0.04}}},
  };
  return recipes;
}

// Part names must match the full generated English names. Shelf goods carry line and size, hence
// "Bread Classic small", while goods sold by weight keep the bare name, such as "Cheese".
const std::vector<Recipe> &storeRecipes() {
  static const std::vector<Recipe> recipes = {
      {{"Meva savatchasi", "Фруктовая корзина", "Fruit basket"}, 90000, "produce",
       {{"Apples", 1}, {"Bananas", 1}, {"Oranges", 1}, {"Grapes", 0.5}}},
      {{"Sendvich", "Сэндвич", "Sandwich"}, 18000, "bakery",
       {{"Bread Classic small", 0.5}, {"Sausage", 0.05}, {"Cheese", 0.03}}},
      {{"Sabzavot to'plami", "Овощной набор", "Vegetable set"}, 30000, "produce",
       {{"Potatoes", 1}, {"Tomatoes", 0.5}, {"Cucumbers", 0.5}, {"Onion", 0.5}}},
  };
  return recipes;
}

} // namespace

CatalogSeed::CatalogSeed(Connection &conn, std::mt19937 &random) : conn_(conn), random_(random) {}

// Units and departments come first because product rows refer to both. Attributes must exist
// before the store's products, which link to one of them by its position.
void CatalogSeed::write(SeededCompany &company) {
  writeUnits(company);
  writeDepartments(company);
  writeProviders(company);
  writeAttributes(company);
  if (company.cafe)
    writeCafeProducts(company);
  else
    writeStoreProducts(company);
  // Runs after the plain products, since recipes find their parts and costs among those already
  // added.
  writeStuffs(company);
  writeClientsAndServices(company);
  // Comes last so that the menu can also draw on the composed items, which writeStuffs adds to
  // company.items.
  writeFrontOfHouse(company);
}

// Keeps each new row id in units_ under its language-neutral key, so that products can name their
// unit as "kg" or "pcs". The same key goes to the name column.
void CatalogSeed::writeUnits(SeededCompany &company) {
  struct Unit {
    const char *key;
    Names names;
  };
  const Unit units[] = {{"kg", {"kg", "кг", "kg"}},
                        {"pcs", {"dona", "шт", "pcs"}},
                        {"l", {"litr", "л", "l"}},
                        {"g", {"gramm", "г", "g"}},
                        {"pack", {"qadoq", "упак", "pack"}}};
  for (const auto &u : units)
    units_[u.key] = conn_.insert(
        "INSERT INTO measurements (company_id, name_uz, name_ru, name_en, name) VALUES (?, ?, ?, ?, ?)",
        company.id, u.names.uz, u.names.ru, u.names.en, u.key);
}

// Gives each branch two departments in a fixed order: kitchen then bar for a café, sales floor
// then bakery for a store. Other methods pick them by index 0 and 1, so swapping the entries would
// move products to the wrong place.
void CatalogSeed::writeDepartments(SeededCompany &company) {
  const std::vector<Names> kinds =
      company.cafe ? std::vector<Names>{{"Oshxona", "Кухня", "Kitchen"}, {"Bar", "Бар", "Bar"}}
                   : std::vector<Names>{{"Savdo zali", "Торговый зал", "Sales floor"},
                                        {"Novvoyxona", "Пекарня", "Bakery"}};
  int n = 1;
  for (int64_t branch : company.branches) {
    for (const auto &k : kinds) {
      const std::string printer = std::string(k.en) + " printer " + std::to_string(n);
      company.departments[branch].push_back(conn_.insert(
          "INSERT INTO departments (company_id, name_uz, name_ru, name_en, printer, filial_id) "
          "VALUES (?, ?, ?, ?, ?, ?)",
          company.id, k.uz, k.ru, k.en, printer, branch));
    }
    // Rises once per branch, not per department, so the first branch gets "Kitchen printer 1" and
    // "Bar printer 1" and the second gets both with 2.
    ++n;
  }
}

void CatalogSeed::writeProviders(SeededCompany &company) {
  const Names names[] = {{"Agro Servis", "Агро Сервис", "Agro Service"},
                         {"Toshkent Sut", "Ташкент Сут", "Tashkent Dairy"},
                         {"Go'sht Savdo", "Мясоторг", "Meat Trade"},
                         {"Ichimliklar Markazi", "Центр напитков", "Beverage Centre"},
                         {"Non Uyi", "Дом хлеба", "Bread House"},
                         {"Xo'jalik Mollari", "Хозтовары", "Household Goods"}};
  // Varies the phone and house number, so the suppliers get consecutive phones and addresses from
  // 10 to 15.
  int n = 0;
  for (const auto &p : names) {
    const std::string phone = "99890" + std::to_string(1234560 + n);
    company.providers.push_back(conn_.insert(
        "INSERT INTO providers (company_id, name_uz, name_ru, name_en, phone, address, description) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        company.id, p.uz, p.ru, p.en, phone, "Toshkent, " + std::to_string(10 + n) + "-uy",
        std::string("Supplier of ") + p.en));
    ++n;
  }
}

// Saves the attribute ids in the order of the list. writeStoreProducts takes index 2 for "Volume",
// so a new attribute belongs at the end. The ids of the single values are not kept.
void CatalogSeed::writeAttributes(SeededCompany &company) {
  const std::pair<const char *, std::vector<const char *>> attrs[] = {
      {"Size", {"S", "M", "L", "XL"}},
      {"Colour", {"Red", "Green", "Blue", "Black"}},
      {"Volume", {"0.33", "0.5", "1", "1.5"}}};
  for (const auto &[name, values] : attrs) {
    const int64_t id =
        conn_.insert("INSERT INTO attributes (company_id, name) VALUES (?, ?)", company.id, name);
    for (const char *v : values)
      conn_.insert("INSERT INTO attribute_values (attribute_id, name) VALUES (?, ?)", id, v);
    attributes_.push_back(id);
  }
}

// Single entry point for products, plain (type 2) and composed (type 1). Besides the rows it
// updates two in-memory records: the name index that recipes search and company.items, from which
// costs and the menu are read. A product inserted by other means would be missing from both.
// Returns the new product id.
int64_t CatalogSeed::addProduct(SeededCompany &company, int type, const std::string &uz,
                                const std::string &ru, const std::string &en,
                                const std::string &unitKey, double cost, double price,
                                int64_t departmentId, const std::string &group, bool withBarcode) {
  std::optional<std::string> barcode;
  // The serial moves only when a barcode is wanted, so semi-finished items use up no number. The
  // two offsets keep café and store numbers apart while the serial stays below ten million.
  if (withBarcode)
    barcode = Ean13::make(478, (company.cafe ? 10000000 : 20000000) + ++barcodeSerial_, 9);
  const int64_t id = conn_.insert(
      "INSERT INTO products (company_id, type, name_uz, name_ru, name_en, price, measurement_id, "
      "department_id, barcode, ikpu_code, items_consumption) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      company.id, type, uz, ru, en, price, unit(unitKey), departmentId, barcode,
      std::to_string(10200001001000000 + ++ikpuSerial_), false);
  // The picture path is built from the product id, which is known only after the insert, so it
  // needs a second statement.
  conn_.change("UPDATE products SET image = ? WHERE id = ?", MediaStore::productPicturePath(id), id);
  // A second product with the same English name would take over the entry, and later recipes would
  // then use that one.
  byEnglishName_[en] = id;
  // The cost is kept only here, as the products row has no column for it in this insert;
  // writeStuffs needs it to price recipes.
  company.items.push_back({id, type, cost, price, unitKey == "kg", group});
  return id;
}


void CatalogSeed::writeDrinks(SeededCompany &company, int64_t departmentId) {
  double base = 3000;
  for (const char *brand : kDrinkBrands) {
    double factor = 1.0;
    for (const auto &size : kDrinkSizes) {
      const double cost = roundTo(base * factor, 100);
      addProduct(company, 2, std::string(brand) + " " + size.uz, std::string(brand) + " " + size.ru,
                 std::string(brand) + " " + size.en, "pcs", cost, roundTo(cost * 1.6, 500),
                 departmentId, "drink", true);
      factor += 0.6;
    }
    base += 250;
  }
}

// Needs at least one branch with its departments already written. Products get the departments of
// the first branch only; writeFrontOfHouse assigns those of the other branches on the menu rows.
// Ingredients are priced 30 percent above cost, so flour at 6000 sells at 7800.
void CatalogSeed::writeCafeProducts(SeededCompany &company) {
  const int64_t kitchen = company.departments[company.branches[0]][0];
  const int64_t bar = company.departments[company.branches[0]][1];
  for (const auto &g : kCafeGoods)
    addProduct(company, 2, g.name.uz, g.name.ru, g.name.en, g.unit, g.cost, roundTo(g.cost * 1.3, 100),
               kitchen, g.group, true);
  writeDrinks(company, bar);
  const Names snacks[] = {{"Snickers", "Сникерс", "Snickers"}, {"Mars", "Марс", "Mars"},
                          {"Twix", "Твикс", "Twix"},           {"Bounty", "Баунти", "Bounty"},
                          {"KitKat", "КитКат", "KitKat"},      {"Alpen Gold", "Альпен Гольд", "Alpen Gold"}};
  for (const auto &s : snacks)
    addProduct(company, 2, s.uz, s.ru, s.en, "pcs", 6000, 9000, bar, "snack", true);
}

// Expands the shelf goods into line and size variants, then adds weighed goods and drinks. Milk at
// 9000 in Premium large costs 9000 * 1.15 * 1.8 = 18630, rounded to 18600, and sells at 23250,
// rounded to 23300. Drinks must stay last: the closing loop links the volume attribute to the last
// six items, which are then bottled drinks.
void CatalogSeed::writeStoreProducts(SeededCompany &company) {
  const int64_t floor = company.departments[company.branches[0]][0];
  const int64_t bakery = company.departments[company.branches[0]][1];
  for (const auto &g : kStoreGoods) {
    double lineFactor = 1.0;
    for (const auto &line : kStoreLines) {
      double sizeFactor = 1.0;
      for (const auto &size : kStoreSizes) {
        const double cost = roundTo(g.cost * lineFactor * sizeFactor, 100);
        const std::string group = g.group;
        addProduct(company, 2, std::string(g.name.uz) + " " + line.uz + " " + size.uz,
                   std::string(g.name.ru) + " " + line.ru + " " + size.ru,
                   std::string(g.name.en) + " " + line.en + " " + size.en, g.unit, cost,
                   roundTo(cost * 1.25, 100), group == "bakery" ? bakery : floor, group, true);
        // Set rather than multiplied, which fits a list of two sizes; a third one would get the
        // same 1.8.
        sizeFactor = 1.8;
      }
      lineFactor += 0.15;
    }
  }
  for (const auto &g : kWeighedGoods)
    addProduct(company, 2, g.name.uz, g.name.ru, g.name.en, g.unit, g.cost, roundTo(g.cost * 1.3, 100),
               floor, g.group, true);
  writeDrinks(company, floor);
  // A few products carry attributes, as clothes and bottled goods of a shop do.
  for (size_t i = 0; i < 6 && i < company.items.size(); ++i)
    conn_.insert("INSERT INTO product_attributes (product_id, attribute_id) VALUES (?, ?)",
                 company.items[company.items.size() - 1 - i].id, attributes_[2]);
}

// Adds the composed items and links them to their parts. Dough shows the sum: 0.6 * 6000 + 2 *
// 1500 + 0.01 * 3000 = 6630, stored as 6600. It has no fixed price, so it gets 6630 * 1.2 = 7956,
// rounded to 8000. Somsa then counts 0.1 of the stored 6600.
void CatalogSeed::writeStuffs(SeededCompany &company) {
  const auto &recipes = company.cafe ? cafeRecipes() : storeRecipes();
  for (const auto &r : recipes) {
    const std::string group = r.group;
    const auto &depts = company.departments[company.branches[0]];
    // The second department is the bar in a café and the bakery in a store, so "bakery" leads
    // there only for a store, while "coffee" leads to the bar.
    const int64_t dept = (group == "coffee" || (!company.cafe && group == "bakery")) ? depts[1] : depts[0];
    double cost = 0;
    std::vector<std::pair<int64_t, double>> parts;
    for (const auto &[component, amount] : r.parts) {
      // A part name that matches no product added so far throws std::out_of_range, so a misspelt
      // or misplaced recipe stops the seeding instead of losing a part.
      const int64_t componentId = byEnglishName_.at(component);
      parts.emplace_back(componentId, amount);
      for (const auto &item : company.items)
        if (item.id == componentId)
          cost += item.cost * amount;
    }
    // Must come before the structure rows, which need the new id. Semi-finished items are measured
    // in kilograms and get no barcode; the others are counted in pieces.
    const int64_t id = addProduct(company, 1, r.name.uz, r.name.ru, r.name.en,
                                  group == "semi" ? "kg" : "pcs", roundTo(cost, 100),
                                  r.price > 0 ? r.price : roundTo(cost * 1.2, 100), dept, group,
                                  group != "semi");
    for (const auto &[componentId, amount] : parts)
      conn_.insert("INSERT INTO product_structure (stuff_id, component_id, amount) VALUES (?, ?, ?)",
                   id, componentId, amount);
  }
}

// Writes a fixed list of clients and the services that suit the kind of company. Neither is
// recorded in company, so later steps cannot refer to them.
void CatalogSeed::writeClientsAndServices(SeededCompany &company) {
  const std::pair<const char *, const char *> people[] = {
      {"Aziz", "Karimov"},    {"Dilnoza", "Rahimova"}, {"Jasur", "Toshmatov"}, {"Malika", "Yusupova"},
      {"Timur", "Aliyev"},    {"Nodira", "Saidova"},   {"Bekzod", "Nazarov"},  {"Gulnora", "Ismoilova"},
      {"Sardor", "Qodirov"},  {"Kamola", "Ergasheva"}, {"Rustam", "Xolmatov"}, {"Zarina", "Abdullayeva"}};
  const char *series[] = {"AA", "AB", "AC", "AD"};
  int n = 0;
  for (const auto &[first, last] : people) {
    std::string email = std::string(first) + "." + last + "@example.uz";
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (auto &c : email)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Every fourth client has no email, so the data also covers clients without one. The passport
    // series repeats after four clients, while the number grows by 37 each time and stays unique.
    conn_.insert("INSERT INTO clients (company_id, first_name, last_name, email, phone, passport) "
                 "VALUES (?, ?, ?, ?, ?, ?)",
                 company.id, first, last, n % 4 == 3 ? std::optional<std::string>() : email,
                 "99893" + std::to_string(5550100 + n),
                 std::string(series[n % 4]) + " " + std::to_string(1234500 + n * 37));
    ++n;
  }
  const std::tuple<const char *, const char *, const char *> cafeServices[] = {
      {"Delivery", "fast", "15000"},          {"Table reservation", "fast", "0"},
      {"Banquet service", "slow", "500000"},  {"Catering", "slow", "2000000"},
      {"Birthday decoration", "slow", "300000"}};
  const std::tuple<const char *, const char *, const char *> storeServices[] = {
      {"Home delivery", "fast", "20000"}, {"Gift wrapping", "fast", "10000"},
      {"Bulk order", "slow", "0"},        {"Key cutting", "fast", "25000"}};
  // Generic because the two lists are arrays of different lengths and so of different types.
  // Taking them by reference keeps the length, which the range loop needs.
  auto add = [&](const auto &list) {
    for (const auto &[name, type, price] : list)
      conn_.insert("INSERT INTO services (company_id, name, type, price) VALUES (?, ?, ?, ?)",
                   company.id, name, type, price);
  };
  if (company.cafe)
    add(cafeServices);
  else
    add(storeServices);
}

// Builds the menu, quick-access rows and tables separately for each branch. Prices are copied from
// the catalogue items, and departments are chosen again from the group, because the products
// themselves carry only those of the first branch.
void CatalogSeed::writeFrontOfHouse(SeededCompany &company) {
  struct Category {
    Names names;
    // Product groups gathered under this heading. The lists do not overlap, so an item appears at
    // most once on a branch's menu.
    std::vector<std::string> groups;
  };
  const std::vector<Category> categories =
      company.cafe ? std::vector<Category>{{{"Issiq taomlar", "Горячие блюда", "Hot dishes"}, {"dish"}},
                                           {{"Salatlar", "Салаты", "Salads"}, {"salad"}},
                                           {{"Qahva va choy", "Кофе и чай", "Coffee and tea"}, {"coffee"}},
                                           {{"Desertlar", "Десерты", "Desserts"}, {"dessert", "snack"}},
                                           {{"Ichimliklar", "Напитки", "Drinks"}, {"drink"}}}
                   : std::vector<Category>{{{"Sut mahsulotlari", "Молочные продукты", "Dairy"}, {"dairy"}},
                                           {{"Oziq-ovqat", "Бакалея", "Grocery"}, {"grocery", "bakery"}},
                                           {{"Meva va sabzavot", "Фрукты и овощи", "Produce"}, {"produce", "deli"}},
                                           {{"Ichimliklar", "Напитки", "Drinks"}, {"drink"}}};
  int tableNo = 1;
  for (int64_t branch : company.branches) {
    const auto &depts = company.departments[branch];
    std::vector<int64_t> onMenu;
    for (const auto &cat : categories) {
      const int64_t catId = conn_.insert(
          "INSERT INTO menu_categories (company_id, filial_id, name_uz, name_ru, name_en) VALUES "
          "(?, ?, ?, ?, ?)",
          company.id, branch, cat.names.uz, cat.names.ru, cat.names.en);
      int taken = 0;
      for (const auto &item : company.items) {
        if (std::find(cat.groups.begin(), cat.groups.end(), item.group) == cat.groups.end())
          continue;
        // Counts matching items only and stops at the fifteenth, so a category holds at most 14,
        // taken in the order of company.items. In the café's dessert category the six snacks
        // therefore come before the cakes.
        if (++taken > 14)
          break;
        const bool bar = item.group == "drink" || item.group == "coffee" || item.group == "snack" ||
                         item.group == "bakery";
        // With at most 14 entries, only the ninth of a category is written as inactive; shorter
        // categories have none.
        conn_.insert("INSERT INTO menu (company_id, product_id, department_id, price, filial_id, "
                     "menu_category_id, status) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     company.id, item.id, bar ? depts[1] : depts[0], item.price, branch, catId,
                     taken % 9 == 0 ? "inactive" : "active");
        onMenu.push_back(item.id);
      }
    }
    // Steps through the menu by five to mix the categories: positions 0 to 7 take entries 0, 5, 10
    // up to 35. The remainder keeps the index in range on a short menu, where entries could
    // repeat, and an empty menu gives no rows.
    for (size_t i = 0; i < 8 && i < onMenu.size(); ++i)
      conn_.insert("INSERT INTO fast_access (company_id, filial_id, product_id, position) VALUES "
                   "(?, ?, ?, ?)",
                   company.id, branch, onMenu[(i * 5) % onMenu.size()], static_cast<int64_t>(i));
    const int tables = company.cafe ? 8 : 2;
    // Names use the counter that restarts at 1, so each café branch has tables 1 to 8 and each
    // store branch tills 1 and 2. Tills are kept in dining_tables as well, and both kinds of id
    // land in company.tables under their branch.
    for (int t = 1; t <= tables; ++t, ++tableNo) {
      const std::string no = std::to_string(t);
      company.tables[branch].push_back(
          company.cafe
              ? conn_.insert("INSERT INTO dining_tables (company_id, filial_id, name_uz, name_ru, "
                             "name_en) VALUES (?, ?, ?, ?, ?)",
                             company.id, branch, "Stol " + no, "Стол " + no, "Table " + no)
              : conn_.insert("INSERT INTO dining_tables (company_id, filial_id, name_uz, name_ru, "
                             "name_en) VALUES (?, ?, ?, ?, ?)",
                             company.id, branch, "Kassa " + no, "Касса " + no, "Till " + no));
    }
  }
}

} // namespace demo
