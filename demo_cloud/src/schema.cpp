/*
 * Creates the tables and indexes of the whole service with one SQL script run on the given
 * connection. Every statement says IF NOT EXISTS, so running it on a database that is already set
 * up changes nothing and keeps its rows. For the same reason a column or constraint added to the
 * script does not reach a table that already exists; such a change needs a step of its own.
 * Catalog, stock, documents and orders hang together by ids, with products at the centre of most
 * of them.
 */
#include "schema.h"

#include "database.h"

namespace demo {

// Every business table carries company_id: the company is taken from the token, and every query
// filters by it, so one company's token never reaches another company's rows.
void Schema::create(Connection &conn) {
  // Item tables such as invoice_items and order_items have no company_id; their company is that of
  // the parent row, so queries on them must go through it. Usernames are unique within a company,
  // while domains and user uuids are unique overall. Stock has one row per product for the company
  // and one per product for each branch. Products and users have a deleted flag, so a row can be
  // retired while orders still refer to it. The order_logs index fits the log report: company
  // first, then the range of created_at. Times kept as TEXT compare correctly only if all are
  // written in one sortable format.
  conn.exec(R"SQL(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS companies (
  id INTEGER PRIMARY KEY, domain TEXT NOT NULL UNIQUE, name TEXT NOT NULL, address TEXT NOT NULL,
  inn TEXT NOT NULL, type TEXT NOT NULL, image_path TEXT);
CREATE TABLE IF NOT EXISTS company_settings (
  company_id INTEGER NOT NULL REFERENCES companies(id), key TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY (company_id, key));
CREATE TABLE IF NOT EXISTS branches (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL REFERENCES companies(id),
  name_uz TEXT NOT NULL, name_ru TEXT NOT NULL, name_en TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS roles (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, name_uz TEXT NOT NULL, name_ru TEXT NOT NULL,
  name_en TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY, uuid TEXT NOT NULL UNIQUE, company_id INTEGER NOT NULL REFERENCES companies(id),
  username TEXT NOT NULL, email TEXT, password_hash TEXT NOT NULL, first_name TEXT NOT NULL,
  surname TEXT NOT NULL, patronymic TEXT, phone TEXT, role_id INTEGER NOT NULL REFERENCES roles(id),
  branch_id INTEGER REFERENCES branches(id), deleted INTEGER NOT NULL DEFAULT 0,
  UNIQUE (company_id, username));
CREATE TABLE IF NOT EXISTS tokens (
  token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS measurements (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, name_uz TEXT NOT NULL, name_ru TEXT NOT NULL,
  name_en TEXT NOT NULL, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS departments (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, name_uz TEXT NOT NULL, name_ru TEXT NOT NULL,
  name_en TEXT NOT NULL, printer TEXT, filial_id INTEGER NOT NULL REFERENCES branches(id));
CREATE TABLE IF NOT EXISTS providers (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, name_uz TEXT NOT NULL, name_ru TEXT NOT NULL,
  name_en TEXT NOT NULL, phone TEXT, address TEXT, description TEXT);
CREATE TABLE IF NOT EXISTS attributes (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS attribute_values (
  id INTEGER PRIMARY KEY, attribute_id INTEGER NOT NULL REFERENCES attributes(id) ON DELETE CASCADE,
  name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS products (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, type INTEGER NOT NULL,
  name_uz TEXT NOT NULL, name_ru TEXT NOT NULL, name_en TEXT NOT NULL, price REAL,
  measurement_id INTEGER REFERENCES measurements(id), department_id INTEGER REFERENCES departments(id),
  image TEXT, barcode TEXT, ikpu_code TEXT, items_consumption INTEGER NOT NULL DEFAULT 0,
  deleted INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS products_company ON products(company_id, type, deleted);
CREATE INDEX IF NOT EXISTS products_barcode ON products(company_id, barcode);
CREATE TABLE IF NOT EXISTS product_attributes (
  product_id INTEGER NOT NULL REFERENCES products(id), attribute_id INTEGER NOT NULL
  REFERENCES attributes(id) ON DELETE CASCADE, PRIMARY KEY (product_id, attribute_id));
CREATE TABLE IF NOT EXISTS product_structure (
  id INTEGER PRIMARY KEY, stuff_id INTEGER NOT NULL REFERENCES products(id),
  component_id INTEGER NOT NULL REFERENCES products(id), amount REAL NOT NULL);
CREATE TABLE IF NOT EXISTS storages (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, product_id INTEGER NOT NULL REFERENCES products(id),
  amount REAL NOT NULL DEFAULT 0, default_amount REAL NOT NULL DEFAULT 0, price REAL,
  UNIQUE (company_id, product_id));
CREATE TABLE IF NOT EXISTS filial_storages (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, filial_id INTEGER NOT NULL REFERENCES branches(id),
  product_id INTEGER NOT NULL REFERENCES products(id), amount REAL NOT NULL DEFAULT 0,
  default_amount REAL NOT NULL DEFAULT 0, price REAL, UNIQUE (filial_id, product_id));
CREATE TABLE IF NOT EXISTS invoices (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, kind TEXT NOT NULL,
  provider_id INTEGER REFERENCES providers(id), total_sum REAL NOT NULL, accept INTEGER,
  filial_id INTEGER REFERENCES branches(id), paid_sum REAL NOT NULL DEFAULT 0,
  created_by INTEGER REFERENCES users(id), created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS invoices_company ON invoices(company_id, created_at);
CREATE TABLE IF NOT EXISTS invoice_items (
  id INTEGER PRIMARY KEY, invoice_id INTEGER NOT NULL REFERENCES invoices(id),
  product_id INTEGER NOT NULL REFERENCES products(id), price REAL NOT NULL, amount REAL NOT NULL,
  attributes TEXT);
CREATE TABLE IF NOT EXISTS invoice_payments (
  id INTEGER PRIMARY KEY, invoice_id INTEGER NOT NULL REFERENCES invoices(id), amount REAL NOT NULL,
  description TEXT, created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS filial_invoices (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, filial_id INTEGER NOT NULL REFERENCES branches(id),
  total_sum REAL NOT NULL, accept INTEGER, created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS filial_invoice_items (
  id INTEGER PRIMARY KEY, filial_invoice_id INTEGER NOT NULL REFERENCES filial_invoices(id),
  product_id INTEGER NOT NULL REFERENCES products(id), amount REAL NOT NULL);
CREATE TABLE IF NOT EXISTS inventories (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, filial_id INTEGER REFERENCES branches(id),
  user_uuid TEXT NOT NULL, started_at TEXT NOT NULL, completed_at TEXT,
  total_cost_price_before REAL NOT NULL DEFAULT 0, total_cost_price_after REAL NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS inventory_items (
  id INTEGER PRIMARY KEY, inventory_id INTEGER NOT NULL REFERENCES inventories(id) ON DELETE CASCADE,
  product_id INTEGER NOT NULL REFERENCES products(id), amount_before REAL NOT NULL,
  amount_after REAL NOT NULL, cost_price_before REAL NOT NULL, cost_price_after REAL NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL, UNIQUE (inventory_id, product_id));
CREATE TABLE IF NOT EXISTS menu_categories (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, filial_id INTEGER NOT NULL REFERENCES branches(id),
  name_uz TEXT NOT NULL, name_ru TEXT NOT NULL, name_en TEXT NOT NULL, image TEXT);
CREATE TABLE IF NOT EXISTS menu (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, product_id INTEGER NOT NULL REFERENCES products(id),
  department_id INTEGER NOT NULL REFERENCES departments(id), price REAL NOT NULL,
  filial_id INTEGER NOT NULL REFERENCES branches(id),
  menu_category_id INTEGER NOT NULL REFERENCES menu_categories(id), status TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS fast_access (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, filial_id INTEGER NOT NULL REFERENCES branches(id),
  product_id INTEGER NOT NULL REFERENCES products(id), position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS dining_tables (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, filial_id INTEGER NOT NULL REFERENCES branches(id),
  name_uz TEXT NOT NULL, name_ru TEXT NOT NULL, name_en TEXT NOT NULL, image TEXT);
CREATE TABLE IF NOT EXISTS clients (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, first_name TEXT NOT NULL, last_name TEXT NOT NULL,
  email TEXT, phone TEXT NOT NULL, passport TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS services (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, name TEXT NOT NULL, type TEXT NOT NULL,
  price TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS shifts (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, user_id INTEGER NOT NULL REFERENCES users(id),
  filial_id INTEGER NOT NULL, opened_at TEXT NOT NULL, closed_at TEXT);
CREATE TABLE IF NOT EXISTS orders (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, num INTEGER NOT NULL,
  user_id INTEGER NOT NULL REFERENCES users(id), filial_id INTEGER NOT NULL, table_id INTEGER NOT NULL,
  shift_id INTEGER REFERENCES shifts(id), order_type TEXT NOT NULL, comment TEXT, people_amount INTEGER,
  prechek INTEGER NOT NULL DEFAULT 0, is_closed INTEGER NOT NULL DEFAULT 0,
  sum REAL NOT NULL DEFAULT 0, discount REAL NOT NULL DEFAULT 0, terminal REAL NOT NULL DEFAULT 0,
  cost_price REAL NOT NULL DEFAULT 0, percent REAL, created_at TEXT NOT NULL, closed_at TEXT);
CREATE INDEX IF NOT EXISTS orders_company ON orders(company_id, is_closed, closed_at);
CREATE TABLE IF NOT EXISTS order_items (
  id INTEGER PRIMARY KEY, order_id INTEGER NOT NULL REFERENCES orders(id),
  product_id INTEGER NOT NULL REFERENCES products(id), amount REAL NOT NULL, type INTEGER NOT NULL,
  comment TEXT, cost_price REAL, price REAL NOT NULL);
CREATE TABLE IF NOT EXISTS order_logs (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, type TEXT NOT NULL, data TEXT NOT NULL,
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS order_logs_company ON order_logs(company_id, created_at);
CREATE TABLE IF NOT EXISTS wastes (
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL, shift_id INTEGER REFERENCES shifts(id),
  user_id INTEGER NOT NULL REFERENCES users(id), filial_id INTEGER NOT NULL, amount REAL NOT NULL,
  comment TEXT NOT NULL, created_at TEXT NOT NULL);
)SQL");
}

} // namespace demo
