/*
 * Handles company invoices, for bought goods or made stuffs, and transfers from the main storage
 * to a branch. Both are stored first and change stock through StockLedger only when accepted,
 * which stuffs may be at creation. accept is NULL while a record waits, then 1 or 0 for good,
 * which keeps goods from being booked twice. Lines are tested for shape by InvoiceLines and
 * against the products by readLines. Totals are worked out here, and the answers are built from
 * the stored rows.
 */
#include "invoice_lines.h"
#include "route_support.h"
#include "router.h"
#include "routes.h"
#include "stock_ledger.h"
#include "time_text.h"

#include <cmath>
#include <map>

namespace demo {

using nlohmann::json;

namespace {

// Slack for comparing sums held as doubles: a difference of up to 0.005 counts as none.
constexpr double kMoneyEpsilon = 0.005;

// Three states: NULL is waiting, 0 is declined, 1 is accepted.
json acceptValue(const std::optional<int64_t> &accept) {
  return accept ? json(*accept != 0) : json(nullptr);
}

// Gives null when no row matches both id and company. Callers that have just written the row use
// the result as an object without testing it.
json invoiceJson(RecordWriter &r, int64_t id, bool withItems) {
  auto st = r.conn().prepare("SELECT id, created_at, provider_id, total_sum, accept, paid_sum, filial_id, "
                             "kind FROM invoices WHERE id = ? AND company_id = ?");
  st.bind(id, r.companyId());
  if (!st.step())
    return nullptr;
  const double total = st.real(3);
  const double paid = st.real(5);
  // With a total of 100, a paid sum of 99.996 counts as paid (100.001) and 99.99 does not
  // (99.995). An invoice with a total of 0 is paid from the start.
  json out{{"id", st.integer(0)},
           {"created_at", st.text(1)},
           {"provider", st.isNull(2) ? json(nullptr) : r.provider(st.integer(2))},
           {"total_sum", total},
           {"accept", acceptValue(st.optInteger(4))},
           {"is_paid", paid + kMoneyEpsilon >= total},
           {"paid_sum", paid},
           {"filial_id", st.isNull(6) ? json(nullptr) : json(st.integer(6))},
           {"kind", st.text(7)}};
  if (withItems) {
    json items = json::array();
    auto it = r.conn().prepare(
        "SELECT id, product_id, price, amount, attributes FROM invoice_items WHERE invoice_id = ? ORDER BY id");
    it.bind(id);
    // Attributes are stored as JSON text, so they are parsed back; otherwise the answer would
    // carry them as one quoted string.
    while (it.step())
      items.push_back(json{{"id", it.integer(0)},
                           {"product", r.product(it.integer(1))},
                           {"price", it.real(2)},
                           {"amount", it.real(3)},
                           {"attributes", it.isNull(4) ? json(nullptr) : json::parse(it.text(4))}});
    out["invoice_items"] = items;
  }
  return out;
}

// The transfer counterpart of invoiceJson, with the same null for an unknown id. It has no
// provider, price or payment fields.
json filialInvoiceJson(RecordWriter &r, int64_t id, bool withItems) {
  auto st = r.conn().prepare(
      "SELECT id, filial_id, created_at, total_sum, accept FROM filial_invoices WHERE id = ? AND company_id = ?");
  st.bind(id, r.companyId());
  if (!st.step())
    return nullptr;
  json out{{"id", st.integer(0)},
           {"filial_id", st.integer(1)},
           {"created_at", st.text(2)},
           {"total_sum", st.real(3)},
           {"accept", acceptValue(st.optInteger(4))}};
  if (withItems) {
    json items = json::array();
    auto it = r.conn().prepare(
        "SELECT id, product_id, amount FROM filial_invoice_items WHERE filial_invoice_id = ? ORDER BY id");
    it.bind(id);
    while (it.step())
      items.push_back(json{{"id", it.integer(0)}, {"product", r.product(it.integer(1))}, {"amount", it.real(2)}});
    out["filial_invoice_items"] = items;
  }
  return out;
}

// The period of a list: whole days from "from" to "to", today when absent.
std::pair<std::string, std::string> dayRange(const RequestContext &ctx) {
  const std::string today = TimeText::utcNow().substr(0, 10);
  auto day = [&](const char *key, bool end) {
    std::string text = ctx.query(key);
    // An absent date leaves that side open: these texts sort before and after ordinary times of
    // the same form.
    if (text.empty())
      return end ? std::string("9999-12-31 23:59:59") : std::string("0000-01-01 00:00:00");
    // Only the first ten characters count, so 2024-03-01T08:30 is read as 2024-03-01.
    const auto utc = TimeText::localToUtc(text.substr(0, 10), end);
    if (!utc)
      throw ApiError::invalid(key, std::string("The ") + key + " date must look like 2024-03-01.");
    return *utc;
  };
  return {day("from", false), day("to", true)};
}

// Reads the "products" lines of an invoice body; each must name a product of the company of the
// wanted type (0: any) with a positive amount.
std::vector<InvoiceLine> readLines(FieldReader &in, Connection &c, int64_t companyId, int wantedType,
                                   bool withPrice) {
  // Faults go to in and the bad line is left out, so the result is complete only when in.check()
  // passes afterwards. The tests run in order, and a line gets the first fault that applies.
  std::vector<InvoiceLine> lines;
  for (InvoiceLine &line : InvoiceLines::read(in, withPrice)) {
    const auto type = c.scalarInt("SELECT type FROM products WHERE id = ? AND company_id = ? AND deleted = 0",
                                  line.productId, companyId);
    if (!type)
      in.fail(line.key, "The product does not exist.");
    else if (wantedType != 0 && *type != wantedType)
      in.fail(line.key, wantedType == 1 ? "Only stuffs can be made." : "Only products can be bought.");
    else if (line.amount <= 0)
      in.fail(line.key, "The amount must be greater than 0.");
    else if (line.price < 0)
      in.fail(line.key, "The price cannot be negative.");
    else
      lines.push_back(std::move(line));
  }
  return lines;
}

// Accepting an invoice puts its goods in stock: bought goods into the main storage or the chosen
// branch's, made stuffs into the main storage while their recipes' components leave it.
void applyInvoice(Connection &c, int64_t companyId, int64_t invoiceId, const std::string &kind,
                  std::optional<int64_t> branch) {
  // For stuffs the branch is not used: components and result are both booked in the main storage.
  // Other goods come in with their line's price as the cost.
  StockLedger stock(c, companyId);
  auto it = c.prepare("SELECT product_id, amount, price FROM invoice_items WHERE invoice_id = ?");
  it.bind(invoiceId);
  while (it.step()) {
    const int64_t product = it.integer(0);
    const double amount = it.real(1);
    if (kind == "stuff") {
      auto parts = c.prepare("SELECT component_id, amount FROM product_structure WHERE stuff_id = ?");
      parts.bind(product);
      // The cost is per made unit. A recipe of 2 at cost 3 and 0.5 at cost 4 comes to 8; making 10
      // takes 20 and 5 of the components and adds 10 at cost 8.
      double cost = 0;
      while (parts.step()) {
        // The component's cost price is read before its stock is reduced, so the removal cannot
        // affect it.
        cost += parts.real(1) * stock.costPrice(std::nullopt, parts.integer(0));
        stock.add(std::nullopt, parts.integer(0), -amount * parts.real(1), std::nullopt);
      }
      // A recipe without parts, or whose parts have no cost, gives 0; the ledger then gets no cost
      // at all instead of a cost of zero.
      stock.add(std::nullopt, product, amount, cost > 0 ? std::optional<double>(cost) : std::nullopt);
    } else {
      stock.add(branch, product, amount, it.real(2));
    }
  }
}

json invoiceStore(ServiceContext &s, RequestContext &ctx, const std::string &kind) {
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    FieldReader in(ctx.object());
    std::optional<int64_t> provider;
    bool acceptNow = false;
    // For bought goods a sent accept is not read, and they wait for invoiceAccept; made stuffs may
    // be accepted in the same request.
    if (kind == "provider") {
      provider = in.integer("provider_id");
      if (provider && !ownedBy(c, "providers", *provider, ctx.companyId()))
        in.fail("provider_id", "The selected provider does not exist.");
    } else {
      acceptNow = in.boolean("accept", false).value_or(false);
    }
    in.real("total_sum", false);
    const auto lines = readLines(in, c, ctx.companyId(), kind == "stuff" ? 1 : 0, true);
    // The total is the sum of the lines: the program's own figure may be rounded.
    double total = 0;
    // Lines of 3 at 1.5 and 2 at 4 give 4.5 + 8 = 12.5.
    for (const auto &l : lines)
      total += l.amount * l.price;
    in.checkSum("total_sum", total);
    in.check();
    const int64_t id = c.insert("INSERT INTO invoices (company_id, kind, provider_id, total_sum, accept, "
                                "created_by, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                ctx.companyId(), kind, provider, total,
                                acceptNow ? std::optional<int64_t>(1) : std::nullopt, ctx.auth().userId,
                                TimeText::utcNow());
    for (const auto &l : lines)
      c.insert("INSERT INTO invoice_items (invoice_id, product_id, price, amount, attributes) VALUES "
               "(?, ?, ?, ?, ?)",
               id, l.productId, l.price, l.amount, l.attributes);
    // The items must be in the table by now, since applyInvoice reads them from there and not from
    // lines.
    if (acceptNow)
      applyInvoice(c, ctx.companyId(), id, kind, std::nullopt);
    return invoiceJson(r, id, true);
  });
}

// With required set, the result is never empty: an absent and an unreadable value both throw.
// Callers therefore dereference it without a test.
std::optional<int64_t> queryId(const RequestContext &ctx, const char *key, bool required) {
  const std::string text = ctx.query(key);
  if (text.empty()) {
    if (required)
      throw ApiError::invalid(key, std::string("The ") + key + " field is required.");
    return std::nullopt;
  }
  const auto id = FieldReader::toInteger(json(text));
  if (!id)
    throw ApiError::invalid(key, std::string("The ") + key + " field must be an integer.");
  return id;
}

// Only these four spellings pass; an absent accept throws as well, so a decision is never assumed.
bool queryAccept(const RequestContext &ctx) {
  const std::string text = ctx.query("accept");
  if (text == "1" || text == "true")
    return true;
  if (text == "0" || text == "false")
    return false;
  throw ApiError::invalid("accept", "The accept field must be 1 or 0.");
}

json invoiceAccept(ServiceContext &s, RequestContext &ctx) {
  const bool accept = queryAccept(ctx);
  const int64_t id = *queryId(ctx, "invoice_id", true);
  const auto branch = queryId(ctx, "filial_id", false);
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    auto st = c.prepare("SELECT kind, accept FROM invoices WHERE id = ? AND company_id = ?");
    st.bind(id, ctx.companyId());
    if (!st.step())
      throw ApiError::notFound("Invoice");
    const std::string kind = st.text(0);
    // Once decided, an invoice stays so: a second acceptance would book the goods again.
    if (!st.isNull(1))
      throw ApiError::invalid("invoice_id", "The invoice has already been accepted or declined.");
    if (branch && !ownedBy(c, "branches", *branch, ctx.companyId()))
      throw ApiError::invalid("filial_id", "The selected branch does not exist.");
    // applyInvoice does not use the branch for stuffs, so the request is refused instead of
    // storing a filial_id that the goods never reached.
    if (branch && kind == "stuff")
      throw ApiError::invalid("filial_id", "Stuffs are made in the main storage.");
    // A declined invoice keeps no branch, as its goods go nowhere.
    c.change("UPDATE invoices SET accept = ?, filial_id = ? WHERE id = ?", accept, accept ? branch : std::nullopt, id);
    if (accept)
      applyInvoice(c, ctx.companyId(), id, kind, branch);
    return invoiceJson(r, id, true);
  });
}

json invoicePay(ServiceContext &s, RequestContext &ctx) {
  const int64_t id = *queryId(ctx, "invoice_id", true);
  const json query = ctx.queryFields();
  FieldReader in(query);
  const auto amount = FieldReader::toReal(query.value("amount", json()));
  // Refusing zero and negative amounts means that payments can only raise paid_sum.
  if (!amount || *amount <= 0)
    in.fail("amount", "The amount must be a number greater than 0.");
  const std::string description = in.optText("description").value_or("");
  in.check();
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    auto st = c.prepare("SELECT total_sum, paid_sum, accept FROM invoices WHERE id = ? AND company_id = ?");
    st.bind(id, ctx.companyId());
    if (!st.step())
      throw ApiError::notFound("Invoice");
    // Goods that were sent back are owed to nobody; a waiting invoice may still be paid in advance.
    if (st.optInteger(2) == std::optional<int64_t>(0))
      throw ApiError::invalid("invoice_id", "A declined invoice cannot be paid.");
    // Uses the same slack as is_paid, so both agree on when an invoice is settled. With a total of
    // 100 and 60 paid, 40 is left and up to 40.005 is taken.
    const double left = st.real(0) - st.real(1);
    if (left <= kMoneyEpsilon)
      throw ApiError::invalid("invoice_id", "The invoice is already paid.");
    if (*amount > left + kMoneyEpsilon)
      throw ApiError::invalid("amount", "The amount is more than what is left to pay.");
    // Each payment is both a row here and an addition to paid_sum; the two belong together, or the
    // balance no longer matches the payments.
    c.insert("INSERT INTO invoice_payments (invoice_id, amount, description, created_at) VALUES (?, ?, ?, ?)",
             id, *amount, description, TimeText::utcNow());
    c.change("UPDATE invoices SET paid_sum = paid_sum + ? WHERE id = ?", *amount, id);
    json invoice = invoiceJson(r, id, false);
    // The payment's answer always carries a true or false acceptance; a waiting invoice says false.
    if (invoice["accept"].is_null())
      invoice["accept"] = false;
    return invoice;
  });
}

json filialInvoiceStore(ServiceContext &s, RequestContext &ctx) {
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    FieldReader in(ctx.object());
    const auto branch = in.integer("filial_id");
    if (branch && !ownedBy(c, "branches", *branch, ctx.companyId()))
      in.fail("filial_id", "The selected branch does not exist.");
    in.real("total_sum", false);
    // Type 0 lets any product through. The lines carry a price of 0, so their worth is worked out
    // from cost prices further down.
    const auto lines = readLines(in, c, ctx.companyId(), 0, false);
    StockLedger stock(c, ctx.companyId());
    // Lines are summed per product first: with 10 in stock, two lines of 6 would each pass alone,
    // yet together they ask for 12.
    std::map<int64_t, double> wanted;
    for (const auto &l : lines)
      wanted[l.productId] += l.amount;
    // The 1e-9 takes up rounding in doubles: 0.1 + 0.2 comes out slightly above 0.3 and would be
    // refused against a stock of 0.3.
    for (const auto &[product, amount] : wanted)
      if (amount > stock.amount(std::nullopt, product) + 1e-9)
        in.fail("products", "The main storage holds less than is sent of product " + std::to_string(product) + ".");
    // What the transfer is worth at the main storage's cost prices.
    double total = 0;
    for (const auto &l : lines)
      total += l.amount * stock.costPrice(std::nullopt, l.productId);
    in.checkSum("total_sum", total);
    in.check();
    // Nothing leaves the main storage and nothing is reserved at this point; filialInvoiceAccept
    // moves the goods.
    const int64_t id = c.insert("INSERT INTO filial_invoices (company_id, filial_id, total_sum, created_at) "
                                "VALUES (?, ?, ?, ?)",
                                ctx.companyId(), *branch, total, TimeText::utcNow());
    for (const auto &l : lines)
      c.insert("INSERT INTO filial_invoice_items (filial_invoice_id, product_id, amount) VALUES (?, ?, ?)",
               id, l.productId, l.amount);
    return filialInvoiceJson(r, id, true);
  });
}

json filialInvoiceAccept(ServiceContext &s, RequestContext &ctx) {
  const bool accept = queryAccept(ctx);
  const int64_t id = *queryId(ctx, "filial_invoice_id", true);
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    auto st = c.prepare("SELECT filial_id, accept FROM filial_invoices WHERE id = ? AND company_id = ?");
    st.bind(id, ctx.companyId());
    if (!st.step())
      throw ApiError::notFound("Branch invoice");
    const int64_t branch = st.integer(0);
    if (!st.isNull(1))
      throw ApiError::invalid("filial_invoice_id", "The invoice has already been accepted or declined.");
    // Declining skips the stock entirely; only the decision is recorded.
    if (accept) {
      StockLedger stock(c, ctx.companyId());
      std::map<int64_t, double> moved;
      auto it = c.prepare("SELECT product_id, amount FROM filial_invoice_items WHERE filial_invoice_id = ?");
      it.bind(id);
      while (it.step())
        moved[it.integer(0)] += it.real(1);
      // Stock may have left the main storage since the transfer was written.
      for (const auto &[product, amount] : moved)
        if (amount > stock.amount(std::nullopt, product) + 1e-9)
          throw ApiError::invalid("filial_invoice_id",
                                  "The main storage no longer holds enough of product " + std::to_string(product) + ".");
      // Runs only after each product has passed the test above, so a shortage is found before any
      // goods move.
      for (const auto &[product, amount] : moved) {
        // The main storage's cost is read before the goods leave and goes with them: 4 units that
        // cost 2.5 there are added to the branch at 2.5.
        const double cost = stock.costPrice(std::nullopt, product);
        stock.add(std::nullopt, product, -amount, std::nullopt);
        stock.add(branch, product, amount, cost);
      }
    }
    c.change("UPDATE filial_invoices SET accept = ? WHERE id = ?", accept, id);
    return filialInvoiceJson(r, id, true);
  });
}

json invoiceList(ServiceContext &s, RequestContext &ctx, bool filial) {
  const auto [from, to] = dayRange(ctx);
  const auto filter = queryId(ctx, filial ? "filial_id" : "provider_id", false);
  return readRecords(s, ctx, [&](RecordWriter &r) {
    json out = json::array();
    // BETWEEN includes both ends of the period. Records with the same time are ordered by id, so
    // the newest still comes first.
    auto st = r.conn().prepare(
        filial ? "SELECT id FROM filial_invoices WHERE company_id = ? AND created_at BETWEEN ? AND ? AND "
                 "(? IS NULL OR filial_id = ?) ORDER BY created_at DESC, id DESC"
               : "SELECT id FROM invoices WHERE company_id = ? AND created_at BETWEEN ? AND ? AND "
                 "(? IS NULL OR provider_id = ?) ORDER BY created_at DESC, id DESC");
    // The same filter goes in twice: once for the NULL test that switches it off, once for the
    // comparison.
    st.bind(ctx.companyId(), from, to, filter, filter);
    while (st.step())
      out.push_back(filial ? filialInvoiceJson(r, st.integer(0), false) : invoiceJson(r, st.integer(0), false));
    return out;
  });
}

} // namespace

// The handlers hold s by reference, so it must outlive their use. The fixed path invoices/accept
// and the pattern invoices/{id} are registered for different methods, PUT and GET, so they do not
// compete; the same holds for the filials paths.
void registerInvoiceRoutes(Router &router, ServiceContext &s) {
  using namespace roles;
  router.add("GET", "v1", "invoices", anyone, [&s](RequestContext &ctx) { return invoiceList(s, ctx, false); });
  router.add("GET", "v1", "invoices/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Invoice");
    return readRecords(s, ctx, [&](RecordWriter &r) { return found(invoiceJson(r, id, true), "Invoice"); });
  });
  // The one changing route here that names the purchaser role; accepting and paying are registered
  // for stock alone.
  router.add("POST", "v2", "invoices/products", stock | purchaser,
             [&s](RequestContext &ctx) { return invoiceStore(s, ctx, "provider"); });
  router.add("POST", "v2", "invoices/stuffs", stock,
             [&s](RequestContext &ctx) { return invoiceStore(s, ctx, "stuff"); });
  router.add("POST", "v1", "invoices/paid", stock, [&s](RequestContext &ctx) { return invoicePay(s, ctx); });
  router.add("PUT", "v2", "invoices/accept", stock, [&s](RequestContext &ctx) { return invoiceAccept(s, ctx); });
  router.add("GET", "v1", "filials/invoices", anyone, [&s](RequestContext &ctx) { return invoiceList(s, ctx, true); });
  router.add("GET", "v1", "filials/invoices/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Branch invoice");
    return readRecords(s, ctx,
                       [&](RecordWriter &r) { return found(filialInvoiceJson(r, id, true), "Branch invoice"); });
  });
  router.add("POST", "v1", "filials/invoices", stock, [&s](RequestContext &ctx) { return filialInvoiceStore(s, ctx); });
  router.add("PUT", "v1", "filials/invoices/accept", stock,
             [&s](RequestContext &ctx) { return filialInvoiceAccept(s, ctx); });
}

} // namespace demo
