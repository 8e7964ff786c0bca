#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

// One prepared statement; bind() takes its arguments in order, step() walks the rows.
class Statement {
public:
  Statement(sqlite3 *db, std::string_view sql);
  ~Statement();
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;

  template <typename... Args> Statement &bind(const Args &...args) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    int index = 1;
    (bindOne(index++, args), ...);
    return *this;
  }

  // True while a row is available; throws on an error of the database.
  bool step();
  void run(); // steps to the end, for statements without rows

  bool isNull(int column) const;
  int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;
  std::optional<int64_t> optInteger(int column) const;
  std::optional<double> optReal(int column) const;
  std::optional<std::string> optText(int column) const;

private:
  void bindOne(int index, std::nullptr_t);
  void bindOne(int index, int value);
  void bindOne(int index, int64_t value);
  void bindOne(int index, bool value);
  void bindOne(int index, double value);
  void bindOne(int index, const std::string &value);
  void bindOne(int index, const char *value);
  template <typename T> void bindOne(int index, const std::optional<T> &value) {
    if (value)
      bindOne(index, *value);
    else
      bindOne(index, nullptr);
  }

  sqlite3 *db_;
  sqlite3_stmt *stmt_ = nullptr;
};

// A connection; statements are prepared per call, which keeps the code simple and is cheap next to
// the network and JSON work of a request.
class Connection {
public:
  explicit Connection(const std::filesystem::path &file);
  ~Connection();
  Connection(const Connection &) = delete;
  Connection &operator=(const Connection &) = delete;

  void exec(std::string_view sql);
  Statement prepare(std::string_view sql) { return Statement(db_, sql); }
  int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

  // Runs a statement without rows and answers the id of the inserted row.
  template <typename... Args> int64_t insert(std::string_view sql, const Args &...args) {
    Statement st(db_, sql);
    st.bind(args...).run();
    return sqlite3_last_insert_rowid(db_);
  }
  // Runs a statement without rows and answers how many rows it changed.
  template <typename... Args> int64_t change(std::string_view sql, const Args &...args) {
    Statement st(db_, sql);
    st.bind(args...).run();
    return sqlite3_changes(db_);
  }
  template <typename... Args>
  std::optional<int64_t> scalarInt(std::string_view sql, const Args &...args) {
    Statement st(db_, sql);
    st.bind(args...);
    if (!st.step() || st.isNull(0))
      return std::nullopt;
    return st.integer(0);
  }
  template <typename... Args> double scalarReal(std::string_view sql, const Args &...args) {
    Statement st(db_, sql);
    st.bind(args...);
    if (!st.step() || st.isNull(0))
      return 0.0;
    return st.real(0);
  }

private:
  sqlite3 *db_ = nullptr;
};

// The data file. Writes go through one connection under a mutex, each in its own immediate
// transaction, so every business rule that reads and then changes stock is atomic. Reads use a small
// pool of further connections: in WAL mode they see the last committed state while a write runs.
class Database {
public:
  explicit Database(std::filesystem::path file);
  ~Database();

  template <typename F> auto write(F &&work) {
    std::lock_guard lock(writeMutex_);
    writer_->exec("BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(work(*writer_))>) {
        work(*writer_);
        writer_->exec("COMMIT");
      } else {
        auto result = work(*writer_);
        writer_->exec("COMMIT");
        return result;
      }
    } catch (...) {
      writer_->exec("ROLLBACK");
      throw;
    }
  }

  template <typename F> auto read(F &&work) {
    Lease lease(*this);
    lease.conn->exec("BEGIN");
    try {
      if constexpr (std::is_void_v<decltype(work(*lease.conn))>) {
        work(*lease.conn);
        lease.conn->exec("COMMIT");
      } else {
        auto result = work(*lease.conn);
        lease.conn->exec("COMMIT");
        return result;
      }
    } catch (...) {
      lease.conn->exec("ROLLBACK");
      throw;
    }
  }

private:
  struct Lease {
    explicit Lease(Database &owner);
    ~Lease();
    Database &db;
    std::unique_ptr<Connection> conn;
  };

  std::filesystem::path file_;
  std::unique_ptr<Connection> writer_;
  std::mutex writeMutex_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

} // namespace demo
