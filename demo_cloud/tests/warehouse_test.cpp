// The warehouse's business rules: invoices and their acceptance, transfers to branches, payments,
// inventory counts, stock levels, products with pictures and recipes.
#include "session.h"
#include "shared_cloud.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// The length is passed because the data holds zero bytes, at which a plain C string would end; it
// has to change along with the bytes. The literal is split after \x9c because the letter c that
// follows would otherwise be read as a further hex digit of that escape.
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xde\0\0\0\x0cIDATx\x9c"
                       "c\xf8\xcf\xc0\0\0\x03\x01\x01\0\xc9\xfe\x92\xef\0\0\0\0IEND\xae\x42\x60\x82",
                       69);

} // namespace

// The tests share one running cloud, so the stock, invoices and counts left by one are seen by the
// next. That is why they read an amount first and compare against it, instead of expecting fixed
// stock figures.
class WarehouseTest : public SharedCloud<WarehouseTest> {
protected:

  // The session is new for each test, so each signs in again; if that fails, the test body is not
  // run.
  void SetUp() override { ASSERT_TRUE(s.signIn("manager", "manager123").ok()); }

  // On a failed request the test is marked as failed and a null comes back, from which mainAmount
  // can't read a number: its get<double>() throws.
  json product(int64_t id) {
    const Reply r = s.get(Service::Warehouse, "products/" + std::to_string(id));
    EXPECT_TRUE(r.ok()) << r.raw.substr(0, 200);
    return r.ok() ? r.data() : json();
  }
  // Asks the server anew at each call, so a figure needed for comparison has to be read before the
  // step that changes it.
  double mainAmount(int64_t id) { return product(id)["storage"]["amount"].get<double>(); }
  // Rows are matched by the product inside them, not by their own id. A product without a row in
  // the branch counts as 0, so "there + 4" also holds for a product the branch has not had before.
  double branchAmount(int64_t branch, int64_t id) {
    for (const auto &row : s.list(Service::Warehouse, "filials/storages", {{"filial_id", std::to_string(branch)}}))
      if (row["product"]["id"] == id)
        return row["amount"].get<double>();
    return 0;
  }
  // The first product (type 2) of the company whose name in English is the given one.
  int64_t productNamed(const std::string &english, const char *type = "2") {
    for (const auto &p : s.list(Service::Warehouse, std::string("products?type=") + type))
      if (p["name_en"] == english)
        return p["id"];
    ADD_FAILURE() << "no product " << english;
    return 0;
  }
  // The index follows the order in which the server lists the branches; at() throws if there are
  // too few.
  int64_t branch(size_t index) { return s.list(Service::Auth, "branch").at(index)["id"]; }
  // Leaves an undecided invoice with the first provider: the goods reach the stock through
  // accept(). The total is worked out from the line, so 10 at 5000 gives 50000. The extra braces
  // around the line make "products" an array holding one object.
  json buy(int64_t productId, double amount, double price) {
    const Reply r = s.call(Service::WarehouseV2, "POST", "invoices/products",
                           json{{"total_sum", amount * price},
                                {"provider_id", s.list(Service::Warehouse, "providers").at(0)["id"]},
                                {"products", {{{"product_id", productId}, {"price", price}, {"amount", amount}, {"type", nullptr}}}}});
    EXPECT_TRUE(r.ok()) << r.raw;
    return r.ok() ? r.data() : json();
  }
  // A flag of 1 accepts and 0 declines. Without a branch the goods go to the main warehouse. The
  // reply is returned unchecked, since some tests expect a refusal.
  Reply accept(int64_t invoice, int flag, std::optional<int64_t> branchId = std::nullopt) {
    std::string path = "invoices/accept?accept=" + std::to_string(flag) + "&invoice_id=" + std::to_string(invoice);
    if (branchId)
      path += "&filial_id=" + std::to_string(*branchId);
    return s.call(Service::WarehouseV2, "PUT", path);
  }

  // The cloud is started before the first fixture object is built, so the pointer can be
  // dereferenced here.
  Session s{*cloud, "demo-cafe"};
};

TEST_F(WarehouseTest, ProviderInvoiceAddsItsGoodsOnlyWhenAccepted) {
  const int64_t flour = productNamed("Flour");
  const double before = mainAmount(flour);
  const json invoice = buy(flour, 10, 5000);
  // "accept" has three states: null while undecided, true once accepted and false once declined. A
  // check for "not true" would mix up the first and the last.
  EXPECT_TRUE(invoice["accept"].is_null());
  EXPECT_EQ(invoice["total_sum"].get<double>(), 50000);
  EXPECT_EQ(invoice["is_paid"], false);
  // Placing the invoice alone must leave the stock as it was.
  EXPECT_EQ(mainAmount(flour), before);

  const Reply accepted = accept(invoice["id"], 1);
  ASSERT_TRUE(accepted.ok()) << accepted.raw;
  EXPECT_EQ(accepted.data()["accept"], true);
  EXPECT_DOUBLE_EQ(mainAmount(flour), before + 10);
  // Accepting twice must be refused and must not add the goods again: the stock stays at before +
  // 10, not before + 20.
  const Reply again = accept(invoice["id"], 1);
  EXPECT_EQ(again.status, 422) << again.raw;
  EXPECT_DOUBLE_EQ(mainAmount(flour), before + 10);

  // The 7 of a declined invoice must not reach the stock, and the decision must be readable
  // afterwards as false, not null.
  const json declined = buy(flour, 7, 5000);
  ASSERT_TRUE(accept(declined["id"], 0).ok());
  EXPECT_DOUBLE_EQ(mainAmount(flour), before + 10);
  EXPECT_EQ(s.get(Service::Warehouse, "invoices/" + std::to_string(declined["id"].get<int64_t>())).data()["accept"], false);
}

TEST_F(WarehouseTest, ProviderInvoiceAcceptedIntoABranchFillsThatBranch) {
  const int64_t sugar = productNamed("Sugar");
  const int64_t second = branch(1);
  // Both places are measured, since goods accepted into a branch must not be added to the main
  // warehouse too.
  const double main = mainAmount(sugar);
  const double there = branchAmount(second, sugar);
  const json invoice = buy(sugar, 4, 12000);
  ASSERT_TRUE(accept(invoice["id"], 1, second).ok());
  EXPECT_DOUBLE_EQ(branchAmount(second, sugar), there + 4);
  EXPECT_DOUBLE_EQ(mainAmount(sugar), main);
}

TEST_F(WarehouseTest, StuffInvoiceAddsTheStuffAndConsumesItsRecipe) {
  const int64_t latte = productNamed("Latte", "1");
  const json stuff = product(latte);
  ASSERT_FALSE(stuff["structure"].empty());
  std::map<int64_t, std::pair<double, double>> components; // id -> (amount per stuff, stock before)
  // The stock of the components has to be read before the stuff is made, because making it uses
  // them up. The test needs a recipe with at least one part, or the comparison below would check
  // nothing.
  for (const auto &part : stuff["structure"])
    components[part["product"]["id"]] = {part["amount"].get<double>(), mainAmount(part["product"]["id"])};
  const double before = mainAmount(latte);

  // With "accept" sent as true, the stuff is made within this one request and no separate
  // acceptance follows. The total is 10 x 22000 = 220000.
  const Reply r = s.call(Service::WarehouseV2, "POST", "invoices/stuffs",
                         json{{"total_sum", 220000},
                              {"products", {{{"product_id", latte}, {"price", 22000}, {"amount", 10}, {"type", 1}}}},
                              {"accept", true}});
  ASSERT_TRUE(r.ok()) << r.raw;
  EXPECT_EQ(r.data()["accept"], true);
  // A stuff is made in-house, so its invoice has no provider.
  EXPECT_TRUE(r.data()["provider"].is_null());
  EXPECT_DOUBLE_EQ(mainAmount(latte), before + 10);
  // Ten stuffs use ten times the recipe: a part of 0.2 per stuff lowers its stock by 2. The small
  // tolerance absorbs the rounding of such fractions.
  for (const auto &[id, figures] : components)
    EXPECT_NEAR(mainAmount(id), figures.second - 10 * figures.first, 1e-9) << "component " << id;

  // Milk is of type 2, a product without a recipe, so it can't be entered as something made.
  const Reply product = s.call(Service::WarehouseV2, "POST", "invoices/stuffs",
                               json{{"products", {{{"product_id", productNamed("Milk")}, {"price", 1}, {"amount", 1}, {"type", 2}}}},
                                    {"accept", true}});
  EXPECT_EQ(product.status, 422) << product.raw;
}

TEST_F(WarehouseTest, BranchInvoiceMovesStockWhenTheBranchAcceptsIt) {
  const int64_t rice = productNamed("Rice");
  const int64_t third = branch(2);
  buy(rice, 30, 18000);
  // Takes the first listed invoice for the one just bought, which relies on the list starting with
  // the newest.
  ASSERT_TRUE(accept(s.list(Service::Warehouse, "invoices").at(0)["id"], 1).ok());
  // Read after the rice has come in, so that the 30 just bought are not mistaken for an effect of
  // the transfer.
  const double main = mainAmount(rice);
  const double there = branchAmount(third, rice);

  // One more than the main warehouse holds must be refused already when the invoice is sent, not
  // when the branch accepts it.
  const Reply tooMuch = s.call(Service::Warehouse, "POST", "filials/invoices",
                               json{{"total_sum", 0}, {"filial_id", third},
                                    {"products", {{{"product_id", rice}, {"type", 2}, {"amount", main + 1}}}}});
  EXPECT_EQ(tooMuch.status, 422) << tooMuch.raw;

  const Reply sent = s.call(Service::Warehouse, "POST", "filials/invoices",
                            json{{"total_sum", 0}, {"filial_id", third},
                                 {"products", {{{"product_id", rice}, {"type", 2}, {"amount", 5}}}}});
  ASSERT_TRUE(sent.ok()) << sent.raw;
  EXPECT_TRUE(sent.data()["accept"].is_null());
  EXPECT_EQ(sent.data()["filial_id"], third);
  // Sending reserves nothing in the figures: the main stock drops when the branch accepts, by the
  // same 5 that the branch gains.
  EXPECT_DOUBLE_EQ(mainAmount(rice), main);

  const std::string id = std::to_string(sent.data()["id"].get<int64_t>());
  ASSERT_TRUE(s.call(Service::Warehouse, "PUT", "filials/invoices/accept?accept=1&filial_invoice_id=" + id).ok());
  EXPECT_DOUBLE_EQ(mainAmount(rice), main - 5);
  EXPECT_DOUBLE_EQ(branchAmount(third, rice), there + 5);
  // The decision is final. Declining after acceptance is refused, so the goods already moved stay
  // where they are.
  EXPECT_EQ(s.call(Service::Warehouse, "PUT", "filials/invoices/accept?accept=0&filial_invoice_id=" + id).status, 422);

  const json listed = s.list(Service::Warehouse, "filials/invoices", {{"filial_id", std::to_string(third)}});
  ASSERT_FALSE(listed.empty());
  // The transfer just accepted is expected first in the branch's list.
  EXPECT_EQ(listed[0]["accept"], true);
}

TEST_F(WarehouseTest, PaymentsMarkAnInvoicePaidAndNeverOverpayIt) {
  // The invoice comes to 10 x 5000 = 50000, and the payments below are measured against that sum.
  const json invoice = buy(productNamed("Eggs"), 10, 5000);
  const std::string id = std::to_string(invoice["id"].get<int64_t>());
  // The payment travels in the query, with no body.
  auto pay = [&](const char *amount, const std::string &description = "cash") {
    return s.call(Service::Warehouse, "POST", "invoices/paid",
                  std::nullopt, {{"invoice_id", id}, {"amount", amount}, {"description", description}});
  };
  // Too long a description must be refused without taking the money: had this 1 been counted,
  // 29999 would be owed after the next payment and the closing 30000 would be too much.
  const Reply wordy = pay("1", std::string(2001, 'd'));
  EXPECT_EQ(wordy.status, 422) << wordy.raw.substr(0, 200);
  EXPECT_TRUE(wordy.body.value("errors", json::object()).contains("description")) << wordy.raw.substr(0, 200);
  const Reply part = pay("20000");
  ASSERT_TRUE(part.ok()) << part.raw;
  EXPECT_EQ(part.data()["is_paid"], false);
  // buy() left the invoice undecided and nothing here accepts it, yet after a payment "accept" is
  // no longer null: paying settles that too.
  EXPECT_TRUE(part.data()["accept"].is_boolean());
  // After 20000 of 50000 there are 30000 left, so 40000 is too much. The refused amounts must
  // change nothing, since exactly 30000 then completes the payment and even 1 more is refused.
  EXPECT_EQ(pay("40000").status, 422);
  EXPECT_EQ(pay("-5").status, 422);
  const Reply rest = pay("30000");
  ASSERT_TRUE(rest.ok()) << rest.raw;
  EXPECT_EQ(rest.data()["is_paid"], true);
  EXPECT_EQ(pay("1").status, 422);
}

TEST_F(WarehouseTest, ADeclinedInvoiceCannotBePaid) {
  const json invoice = buy(productNamed("Eggs"), 2, 5000);
  ASSERT_TRUE(accept(invoice["id"], 0).ok());
  // 1000 is well within the total of 2 x 5000 = 10000, so the refusal can't be about the amount;
  // the error has to name the invoice itself.
  const Reply paid = s.call(Service::Warehouse, "POST", "invoices/paid", std::nullopt,
                            {{"invoice_id", std::to_string(invoice["id"].get<int64_t>())}, {"amount", "1000"}});
  EXPECT_EQ(paid.status, 422) << paid.raw;
  EXPECT_TRUE(paid.body["errors"].contains("invoice_id")) << paid.raw;
  EXPECT_EQ(s.get(Service::Warehouse, "invoices/" + std::to_string(invoice["id"].get<int64_t>())).data()["paid_sum"], 0);
}

TEST_F(WarehouseTest, NumbersOutOfBoundsAreRefusedAndEveryTotalStaysReadable) {
  const int64_t eggs = productNamed("Eggs");
  const int64_t provider = s.list(Service::Warehouse, "providers").at(0)["id"];
  // The body is put together as text so that the figures arrive as written: "1e300" with its own
  // quotes becomes a JSON string, and without them a number.
  auto line = [&](const std::string &amount, const std::string &price) {
    return "{\"provider_id\":" + std::to_string(provider) + ",\"total_sum\":1,\"products\":[{\"product_id\":" +
           std::to_string(eggs) + ",\"price\":" + price + ",\"amount\":" + amount + ",\"type\":null}]}";
  };
  // "field" is the key under which the server has to report the error.
  struct Case {
    const char *amount, *price, *field;
  };
  // amount x price is infinite; each bound, in a number and in a text; a finite total past any sum of money
  for (const Case &c : {Case{"1e300", "1e300", "products.0"}, Case{"1e300", "1", "products.0"},
                        Case{"1", "\"1e300\"", "products.0"}, Case{"1e13", "1", "products.0"},
                        Case{"1000000", "10000000000", "total_sum"}}) {
    const Reply r = s.raw(Service::WarehouseV2, "POST", "invoices/products", line(c.amount, c.price), "application/json");
    EXPECT_EQ(r.status, 422) << c.amount << " x " << c.price << ": " << r.raw.substr(0, 300);
    // The type is checked first because value() throws on anything but an object.
    EXPECT_TRUE(r.body.is_object() && r.body.value("errors", json::object()).contains(c.field)) << r.raw.substr(0, 300);
  }
  // A default amount is bounded too, not just the figures of an invoice.
  const Reply defaults = s.call(Service::Warehouse, "PUT", "storages/default-amount",
                                json{{"data", {{{"storage_id", product(eggs)["storage"]["id"]}, {"amount", 1e300}}}}});
  EXPECT_EQ(defaults.status, 422) << defaults.raw.substr(0, 300);
  // JSON has no way to write infinity, so a total that had overflowed could not come back as a
  // number. One such invoice would be enough to spoil the list.
  for (const auto &invoice : s.list(Service::Warehouse, "invoices"))
    EXPECT_TRUE(invoice["total_sum"].is_number()) << invoice.dump();
}

TEST_F(WarehouseTest, ADeeplyNestedBodyOrAttributesOfAnotherShapeAreRefused) {
  const int64_t eggs = productNamed("Eggs");
  const int64_t provider = s.list(Service::Warehouse, "providers").at(0)["id"];
  // The attributes are pasted in as text, which lets the test send any shape, including one nested
  // too deeply to be read.
  auto invoice = [&](const std::string &attributes) {
    return "{\"provider_id\":" + std::to_string(provider) + ",\"products\":[{\"product_id\":" + std::to_string(eggs) +
           ",\"price\":10,\"amount\":2,\"type\":null,\"attributes\":" + attributes + "}]}";
  };
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  const Reply nested = s.raw(Service::WarehouseV2, "POST", "invoices/products", invoice(deep), "application/json");
  // Nesting this deep makes the body as a whole unreadable, hence 400. The shapes below are
  // readable JSON with the wrong content, hence 422.
  EXPECT_EQ(nested.status, 400) << nested.raw.substr(0, 300);
  // In turn: a name that is itself a list, names given as an object, an entry that is a bare
  // string, a single entry outside a list, and an amount that is not a number.
  for (const char *shape : {R"([{"names":[["Size"]],"values":["L"],"amount":2}])", R"([{"names":{"a":{"b":1}}}])",
                            R"(["Size"])", R"({"names":["Size"]})", R"([{"names":["Size"],"values":["L"],"amount":"many"}])"}) {
    const Reply r = s.raw(Service::WarehouseV2, "POST", "invoices/products", invoice(shape), "application/json");
    EXPECT_EQ(r.status, 422) << shape << ": " << r.raw.substr(0, 300);
  }
  // What the program sends is kept as sent.
  const json entries = json::parse(R"([{"names":["Size","barcode"],"values":["L","4780000000017"],"amount":2}])");
  const Reply kept = s.raw(Service::WarehouseV2, "POST", "invoices/products", invoice(entries.dump()), "application/json");
  ASSERT_TRUE(kept.ok()) << kept.raw.substr(0, 300);
  // Compared as parsed JSON, so spacing and the order of keys don't matter, but values and their
  // types do.
  EXPECT_EQ(kept.data()["invoice_items"][0]["attributes"], entries);
  EXPECT_TRUE(s.get(Service::Warehouse, "invoices").ok());
}

TEST_F(WarehouseTest, InventoryKeepsItsItemsAndCompletingSetsTheCountedStock) {
  const int64_t butter = productNamed("Butter");
  const int64_t cheese = productNamed("Cheese");
  // A count still open for the main warehouse would block the new one below, so such counts are
  // removed first. Those with a filial_id belong to a branch and are left alone.
  for (const auto &count : s.list(Service::Warehouse, "inventarizations"))
    if (count["completed_at"].is_null() && count["filial_id"].is_null())
      ASSERT_TRUE(s.call(Service::Warehouse, "DELETE", "inventarizations/" + std::to_string(count["id"].get<int64_t>()),
                         json{{"domain", "demo-cafe"}}).ok());

  const Reply created = s.call(Service::Warehouse, "POST", "inventarizations", json::object());
  ASSERT_TRUE(created.ok()) << created.raw;
  const std::string id = std::to_string(created.data()["id"].get<int64_t>());
  EXPECT_TRUE(created.data()["completed_at"].is_null());
  // A second count is refused while the first is still open.
  EXPECT_EQ(s.call(Service::Warehouse, "POST", "inventarizations", json::object()).status, 422);

  // Stock and unit cost are read before completion, which overwrites the stock.
  const double butterBefore = mainAmount(butter);
  const double butterCost = product(butter)["storage"]["price"].get<double>();
  const Reply added = s.call(Service::Warehouse, "POST", "inventarizations/" + id + "/items",
                             json{{"items", {{{"product_id", butter}, {"type", 2}, {"amount_after", 3}},
                                             {{"product_id", cheese}, {"type", 2}, {"amount_after", 4}}}},
                                  {"domain", "demo-cafe"}});
  ASSERT_TRUE(added.ok()) << added.raw;
  ASSERT_EQ(added.data()["items"].size(), 2u);
  const json &item = added.data()["items"][0];
  // The server fills in the amount before from its own stock; the request names just the counted
  // amount. The cost is the count times the unit cost, so 3 at 100 would give 300.
  EXPECT_DOUBLE_EQ(item["amount_before"].get<double>(), butterBefore);
  EXPECT_DOUBLE_EQ(item["cost_price_after"].get<double>(), 3 * butterCost);

  // The whole list is sent each time: a later list replaces the earlier one.
  const Reply replaced = s.call(Service::Warehouse, "POST", "inventarizations/" + id + "/items",
                                json{{"items", {{{"product_id", butter}, {"type", 2}, {"amount_after", 2}}}}});
  ASSERT_TRUE(replaced.ok());
  ASSERT_EQ(replaced.data()["items"].size(), 1u);
  // Read back separately, to show that the cheese is gone from the stored count and not merely
  // left out of the reply.
  EXPECT_EQ(s.get(Service::Warehouse, "inventarizations/" + id).data()["items"].size(), 1u);

  const Reply completed = s.call(Service::Warehouse, "PUT", "inventarizations/" + id + "/complete", json{{"domain", "demo-cafe"}});
  ASSERT_TRUE(completed.ok()) << completed.raw;
  EXPECT_TRUE(completed.data()["completed_at"].is_string());
  // The totals cover butter alone, since the second list dropped the cheese: 2 counted after, and
  // the earlier stock before, both at the same unit cost.
  EXPECT_DOUBLE_EQ(completed.data()["total_cost_price_after"].get<double>(), 2 * butterCost);
  EXPECT_DOUBLE_EQ(completed.data()["total_cost_price_before"].get<double>(), butterBefore * butterCost);
  // The counted amount replaces the stock; it is not added to it.
  EXPECT_DOUBLE_EQ(mainAmount(butter), 2);
  // A completed count is closed: it can be neither deleted nor given another list.
  EXPECT_EQ(s.call(Service::Warehouse, "DELETE", "inventarizations/" + id, json{{"domain", "demo-cafe"}}).status, 422);
  EXPECT_EQ(s.call(Service::Warehouse, "POST", "inventarizations/" + id + "/items", json{{"items", json::array()}}).status, 422);

  const Reply next = s.call(Service::Warehouse, "POST", "inventarizations", json::object());
  ASSERT_TRUE(next.ok()) << "a completed count does not block a new one: " << next.raw;
  const std::string nextId = std::to_string(next.data()["id"].get<int64_t>());
  // The new count is deleted again, so that no open one stays behind in the shared cloud.
  ASSERT_TRUE(s.call(Service::Warehouse, "DELETE", "inventarizations/" + nextId, json{{"domain", "demo-cafe"}}).ok());
  EXPECT_EQ(s.get(Service::Warehouse, "inventarizations/" + nextId).status, 404);
}

TEST_F(WarehouseTest, BranchCostSummaryAddsUpTheBranchStock) {
  const int64_t first = branch(0);
  double cost = 0, sale = 0;
  int64_t count = 0;
  for (const auto &row : s.list(Service::Warehouse, "filials/storages", {{"filial_id", std::to_string(first)}})) {
    const double amount = row["amount"].get<double>();
    // Rows with nothing in stock, or less than nothing, are left out of the sums and of the count
    // alike.
    if (amount <= 0)
      continue;
    ++count;
    // A missing price adds 0 but the row still counts: 3 pieces at cost 100 without a sale price
    // add 300 to the cost, nothing to the sale sum and 1 to the count.
    cost += amount * (row["price"].is_null() ? 0 : row["price"].get<double>());
    sale += amount * (row["product"]["price"].is_null() ? 0 : row["product"]["price"].get<double>());
  }
  const Reply r = s.call(Service::Warehouse, "POST", "storages/cost-price", json{{"filial_id", first}});
  ASSERT_TRUE(r.ok()) << r.raw;
  EXPECT_EQ(r.data()["total_product_count"], count);
  // The rows may be summed in another order on the server, so the sums are compared with a
  // tolerance.
  EXPECT_NEAR(r.data()["products_cost_price"].get<double>(), cost, 1e-6);
  EXPECT_NEAR(r.data()["products_sale_price"].get<double>(), sale, 1e-6);
  EXPECT_EQ(s.call(Service::Warehouse, "POST", "storages/cost-price", json{{"filial_id", 999999}}).status, 422);
}

TEST_F(WarehouseTest, DefaultAmountsAreSetPerStorageRecord) {
  // Any record would do; at() throws if there are fewer than four.
  const json row = s.list(Service::Warehouse, "storages").at(3);
  ASSERT_TRUE(s.call(Service::Warehouse, "PUT", "storages/default-amount",
                     json{{"data", {{{"storage_id", row["id"]}, {"amount", 7.5}}}}}).ok());
  for (const auto &r : s.list(Service::Warehouse, "storages"))
    if (r["id"] == row["id"])
      EXPECT_DOUBLE_EQ(r["default_amount"].get<double>(), 7.5);

  const int64_t first = branch(0);
  // A branch's stock has records and ids of its own, sent as filial_storage_id to a separate
  // address.
  const json branchRow = s.list(Service::Warehouse, "filials/storages", {{"filial_id", std::to_string(first)}}).at(0);
  ASSERT_TRUE(s.call(Service::Warehouse, "PUT", "filials/storages/default-amount",
                     json{{"data", {{{"filial_storage_id", branchRow["id"]}, {"amount", 3}}}}}).ok());
  for (const auto &r : s.list(Service::Warehouse, "filials/storages", {{"filial_id", std::to_string(first)}}))
    if (r["id"] == branchRow["id"])
      EXPECT_DOUBLE_EQ(r["default_amount"].get<double>(), 3);

  // A negative amount is an invalid value (422), whereas a record that doesn't exist is not found
  // (404).
  EXPECT_EQ(s.call(Service::Warehouse, "PUT", "storages/default-amount",
                   json{{"data", {{{"storage_id", row["id"]}, {"amount", -1}}}}}).status, 422);
  EXPECT_EQ(s.call(Service::Warehouse, "PUT", "storages/default-amount",
                   json{{"data", {{{"storage_id", 999999}, {"amount", 1}}}}}).status, 404);
}

TEST_F(WarehouseTest, ProductsAreKeptWithTheirPictureBarcodeAndAttributes) {
  const int64_t unit = s.list(Service::Warehouse, "measurements").at(0)["id"];
  // The order of the fields matters: further down, 0 to 2 are the names, 6 is the barcode and 8
  // the picture, which has to stay last for pop_back() to remove it.
  httplib::MultipartFormDataItems form = {{"name_uz", "Sinov", "", ""},          {"name_ru", "Тест", "", ""},
                                          {"name_en", "Test", "", ""},           {"measurement_id", std::to_string(unit), "", ""},
                                          {"department_id", "", "", ""},         {"price", "1500", "", ""},
                                          {"barcode", "4780000009991", "", ""},  {"ikpu_code", "", "", ""},
                                          {"image", kPng, "photos/test.png", "image/png"}};
  const Reply created = s.multipart(Service::Warehouse, "products?type=2", form);
  ASSERT_TRUE(created.ok()) << created.raw;
  const json p = created.data();
  const std::string id = std::to_string(p["id"].get<int64_t>());
  EXPECT_EQ(p["price"].get<double>(), 1500);
  // A blank department_id means no department and comes back as null.
  EXPECT_TRUE(p["department"].is_null());
  ASSERT_TRUE(p["image"].is_string());
  const std::string image = p["image"];
  EXPECT_EQ(image.find("test.png"), std::string::npos) << "the client's file name is not used";
  // A client of its own, sending no headers, shows that the picture can be fetched without a
  // token.
  ApiClient pictures(cloud->url("warehouse"), cloud->caFile());
  // The product holds the full address of the picture, so the server's part is cut off to leave
  // the path to request.
  const Reply picture = pictures.send("GET", image.substr(cloud->url("warehouse").size()), {}, "", "", {});
  EXPECT_EQ(picture.status, 200);
  EXPECT_EQ(picture.raw, kPng);

  EXPECT_EQ(s.multipart(Service::Warehouse, "products?type=2", form).status, 422) << "the barcode is taken";
  // The barcode is changed to a free one first, so that the content of the picture is the one
  // thing left to refuse.
  form[6].content = "4780000009992";
  form[8].content = "not a picture";
  EXPECT_EQ(s.multipart(Service::Warehouse, "products?type=2", form).status, 422);

  form[0].content = form[1].content = form[2].content = "Renamed";
  // Back to the product's own barcode: an update must not treat it as taken by the product itself.
  form[6].content = "4780000009991";
  form.pop_back();
  // The form is sent with POST, and _method in the query asks for it to be handled as PATCH.
  const Reply updated = s.multipart(Service::Warehouse, "products/" + id + "?_method=PATCH&type=2", form);
  ASSERT_TRUE(updated.ok()) << updated.raw;
  EXPECT_EQ(updated.data()["name_en"], "Renamed");
  EXPECT_EQ(updated.data()["image"], image) << "no new picture keeps the old one";

  const json found = s.list(Service::Warehouse, "products/search", {{"barcode", "4780000009991"}});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["id"], p["id"]);

  const int64_t attribute = s.list(Service::Warehouse, "attributes").at(0)["id"];
  const Reply linked = s.call(Service::Warehouse, "PUT", "products/" + id + "/attributes", json{{"attributes", {attribute}}});
  ASSERT_TRUE(linked.ok()) << linked.raw;
  EXPECT_EQ(product(p["id"])["attributes"].at(0)["id"], attribute);
  // Linking an attribute that doesn't exist is refused.
  EXPECT_EQ(s.call(Service::Warehouse, "PUT", "products/" + id + "/attributes", json{{"attributes", {999999}}}).status, 422);

  EXPECT_EQ(s.get(Service::Warehouse, "products/" + id + "?type=1").status, 404) << "a product is not a stuff";
  // After deletion the product must be gone both by its id and from the barcode search.
  ASSERT_TRUE(s.call(Service::Warehouse, "DELETE", "products/" + id + "?type=2").ok());
  EXPECT_EQ(s.get(Service::Warehouse, "products/" + id).status, 404);
  EXPECT_TRUE(s.list(Service::Warehouse, "products/search", {{"barcode", "4780000009991"}}).empty());
}

TEST_F(WarehouseTest, StuffStructureNamesExistingComponents) {
  const int64_t tea = productNamed("Green tea (pot)", "1");
  const int64_t lemon = productNamed("Lemon");
  const int64_t dough = productNamed("Dough", "1");
  const std::string path = "stuffs/" + std::to_string(tea) + "/structure";
  // A recipe may mix products (type 2) with other stuffs (type 1). The parts are expected back in
  // the order sent, so the dough is at index 1.
  const Reply r = s.call(Service::Warehouse, "PUT", path,
                         json{{"products", {{{"product_id", lemon}, {"type", 2}, {"amount", 0.05}},
                                            {{"product_id", dough}, {"type", 1}, {"amount", 0.01}}}}});
  ASSERT_TRUE(r.ok()) << r.raw;
  ASSERT_EQ(r.data()["structure"].size(), 2u);
  EXPECT_EQ(r.data()["structure"][1]["product"]["type"], 1);

  struct Case {
    json row;
    const char *why;
  };
  // Every row breaks one rule: the tea as part of itself, the lemon named as a stuff though it is
  // a product, an id that doesn't exist, and an amount of 0.
  for (const Case &c : {Case{{{"product_id", tea}, {"type", 1}, {"amount", 1}}, "itself"},
                        Case{{{"product_id", lemon}, {"type", 1}, {"amount", 1}}, "wrong type"},
                        Case{{{"product_id", 999999}, {"type", 2}, {"amount", 1}}, "unknown"},
                        Case{{{"product_id", lemon}, {"type", 2}, {"amount", 0}}, "no amount"}})
    EXPECT_EQ(s.call(Service::Warehouse, "PUT", path, json{{"products", {c.row}}}).status, 422) << c.why;
  EXPECT_EQ(s.call(Service::Warehouse, "PUT", "stuffs/" + std::to_string(lemon) + "/structure",
                   json{{"products", json::array()}}).status, 404) << "a product has no structure";
}

TEST_F(WarehouseTest, AttributesKeepTheirValues) {
  const Reply created = s.call(Service::Warehouse, "POST", "attributes", json{{"name", "Flavour"}, {"values", {"Mint", "Lime"}}});
  ASSERT_TRUE(created.ok()) << created.raw;
  ASSERT_EQ(created.data()["values"].size(), 2u);
  EXPECT_EQ(created.data()["values"][1]["name"], "Lime");
  const std::string id = std::to_string(created.data()["id"].get<int64_t>());
  // The values sent replace the stored ones instead of joining them: after two values, one
  // remains.
  const Reply updated = s.call(Service::Warehouse, "PUT", "attributes/" + id, json{{"name", "Taste"}, {"values", {"Sour"}}});
  ASSERT_TRUE(updated.ok());
  EXPECT_EQ(s.get(Service::Warehouse, "attributes/" + id).data()["values"].size(), 1u);
  // An attribute without a name is refused even when it has values.
  EXPECT_EQ(s.call(Service::Warehouse, "POST", "attributes", json{{"values", {"x"}}}).status, 422);
}
