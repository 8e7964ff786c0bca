/*
 * Wraps SQLite so that handles are released by destructors and failures to prepare, step or
 * execute become exceptions. A Database owns one writing connection and a pool of reading ones; a
 * Lease takes a reader from the pool, or opens one, and puts it back when it ends. Statements come
 * from a connection and must be gone before it closes.
 */
#include "database.h"

#include <stdexcept>

namespace demo {

namespace {
[[noreturn]] void fail(sqlite3 *db, std::string_view what) {
  throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}
} // namespace

Statement::Statement(sqlite3 *db, std::string_view sql) : db_(db) {
  // Only the first statement of the text is compiled. The message quotes at most 60 characters of
  // it.
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
      SQLITE_OK)
    fail(db, "prepare " + std::string(sql.substr(0, 60)));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW)
    return true;
  if (rc == SQLITE_DONE)
    return false;
  fail(db_, "step");
}

void Statement::run() {
  while (step()) {
  }
}

bool Statement::isNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}
int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }
// The text is fetched before its byte count, the order SQLite asks for, since fetching may convert
// the value. Using the count keeps embedded zero bytes. NULL reads as an empty string; optText()
// tells the two apart.
std::string Statement::text(int column) const {
  const auto *p = sqlite3_column_text(stmt_, column);
  return p ? std::string(reinterpret_cast<const char *>(p),
                         static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
           : std::string();
}
// SQLite reads NULL as 0, so the null test has to come first.
std::optional<int64_t> Statement::optInteger(int column) const {
  if (isNull(column))
    return std::nullopt;
  return integer(column);
}
std::optional<double> Statement::optReal(int column) const {
  if (isNull(column))
    return std::nullopt;
  return real(column);
}
std::optional<std::string> Statement::optText(int column) const {
  if (isNull(column))
    return std::nullopt;
  return text(column);
}

void Statement::bindOne(int index, std::nullptr_t) { sqlite3_bind_null(stmt_, index); }
void Statement::bindOne(int index, int value) { sqlite3_bind_int64(stmt_, index, value); }
void Statement::bindOne(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
void Statement::bindOne(int index, bool value) { sqlite3_bind_int(stmt_, index, value ? 1 : 0); }
void Statement::bindOne(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void Statement::bindOne(int index, const std::string &value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary passed to bind() may die before
  // step().
  sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}
void Statement::bindOne(int index, const char *value) {
  sqlite3_bind_text(stmt_, index, value, -1, SQLITE_TRANSIENT);
}

Connection::Connection(const std::filesystem::path &file) {
  // NOMUTEX leaves out SQLite's own locking per connection, so a connection may serve only one
  // thread at a time; the write mutex and the leases see to that.
  if (sqlite3_open_v2(file.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    // A failed open can still leave a handle, which has to be closed after its message is copied.
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + file.string() + ": " + message);
  }
  // Waits up to 10 seconds for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(db_, 10000);
  // SQLite keeps this setting per connection, so each one opened must set it again.
  exec("PRAGMA foreign_keys = ON");
}

Connection::~Connection() { sqlite3_close(db_); }

void Connection::exec(std::string_view sql) {
  char *error = nullptr;
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("sql: " + message);
  }
}

Database::Database(std::filesystem::path file) : file_(std::move(file)) {
  writer_ = std::make_unique<Connection>(file_);
  // WAL mode is recorded in the data file, so the readers opened later use it without asking.
  writer_->exec("PRAGMA journal_mode = WAL");
  writer_->exec("PRAGMA synchronous = NORMAL");
}

Database::~Database() = default;

Database::Lease::Lease(Database &owner) : db(owner) {
  {
    std::lock_guard lock(db.poolMutex_);
    if (!db.idle_.empty()) {
      conn = std::move(db.idle_.back());
      db.idle_.pop_back();
    }
  }
  // Opened outside the pool mutex, so a slow open does not hold up other readers. The pool thus
  // grows to the largest number of simultaneous reads and does not shrink.
  if (!conn)
    conn = std::make_unique<Connection>(db.file_);
}

Database::Lease::~Lease() {
  std::lock_guard lock(db.poolMutex_);
  db.idle_.push_back(std::move(conn));
}

} // namespace demo
