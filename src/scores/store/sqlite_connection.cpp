/*
 * Wraps SQLite's C interface in three classes and turns its errors into Store_failure. A
 * connection prepares each statement once and owns it; a Sqlite_query borrows it to bind, step and
 * read, and resets it at the end. So queries must end before their connection, and two live
 * queries must not share the same SQL. Sqlite_write holds a transaction that is rolled back unless
 * commit succeeds.
 */
#include "scores/store/sqlite_connection.h"

namespace {

// How long a writer waits for another's lock before it gives up: far longer than any
// transaction of the store holds it.
constexpr int busy_timeout_ms = 10000;

}  // namespace

Sqlite_connection::Sqlite_connection(const std::string& path) {
  // Each connection is used by one thread at a time, so SQLite's own locking of it is not needed.
  const int opened =
      sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (opened != SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails; it carries the message and still has
    // to be closed. Without one, the message comes from the code.
    const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
    sqlite3_close(db_);
    db_ = nullptr;
    throw Store_failure(path + " cannot be opened: " + why);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busy_timeout_ms);
  // A flight that got its 202 is on the disk, whatever happens to the service after.
  try {
    exec("PRAGMA synchronous = FULL");
  } catch (const Store_failure&) {
    // The destructor does not run when a constructor throws, so the handle is closed here.
    sqlite3_close(db_);
    throw;
  }
}

Sqlite_connection::~Sqlite_connection() {
  // sqlite3_close refuses to close a connection that still has statements, so they go first.
  for (auto& [sql, statement] : statements_) {
    sqlite3_finalize(statement);
  }
  sqlite3_close(db_);
}

void Sqlite_connection::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // Copied before sqlite3_free releases the message.
    const std::string why = error != nullptr ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw Store_failure(std::string("the database failed: ") + why);
  }
}

int64_t Sqlite_connection::changes() const {
  return sqlite3_changes(db_);
}

// Call it straight after the failure, as another call on the connection may replace the message.
void Sqlite_connection::fail(const char* what) const {
  throw Store_failure(std::string("the database failed ") + what + ": " + sqlite3_errmsg(db_));
}

sqlite3_stmt* Sqlite_connection::prepared(const char* sql) {
  const auto found = statements_.find(sql);
  if (found != statements_.end()) {
    return found->second;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
      SQLITE_OK) {
    fail("to prepare a statement");
  }
  // Kept only once prepared, so a failed statement is tried afresh next time.
  statements_[sql] = statement;
  return statement;
}

Sqlite_query::Sqlite_query(Sqlite_connection& connection, const char* sql)
    : connection_(connection), statement_(connection.prepared(sql)) {}

Sqlite_query::~Sqlite_query() {
  sqlite3_reset(statement_);
  // A reset keeps the bound values, so they are cleared separately.
  sqlite3_clear_bindings(statement_);
}

// Places count from 1, while the columns read back count from 0.
Sqlite_query& Sqlite_query::bind(int place, int64_t value) {
  if (sqlite3_bind_int64(statement_, place, value) != SQLITE_OK) {
    connection_.fail("to bind a number");
  }
  return *this;
}

Sqlite_query& Sqlite_query::bind(int place, double value) {
  if (sqlite3_bind_double(statement_, place, value) != SQLITE_OK) {
    connection_.fail("to bind a number");
  }
  return *this;
}

Sqlite_query& Sqlite_query::bind(int place, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may be gone before step.
  if (sqlite3_bind_text(statement_, place, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    connection_.fail("to bind a text");
  }
  return *this;
}

Sqlite_query& Sqlite_query::bind_blob(int place, const std::string& bytes) {
  if (sqlite3_bind_blob(statement_, place, bytes.data(), static_cast<int>(bytes.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    connection_.fail("to bind bytes");
  }
  return *this;
}

bool Sqlite_query::step() {
  const int stepped = sqlite3_step(statement_);
  if (stepped == SQLITE_ROW) {
    return true;
  }
  if (stepped != SQLITE_DONE) {
    connection_.fail("in a statement");
  }
  return false;
}

// Steps to the end, passing over any rows.
void Sqlite_query::run() {
  while (step()) {
  }
}

int64_t Sqlite_query::integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

double Sqlite_query::real(int column) const {
  return sqlite3_column_double(statement_, column);
}

// Serves texts and blobs alike, zero bytes included; NULL reads as an empty string.
std::string Sqlite_query::text(int column) const {
  // The bytes first, then their length: the order SQLite's manual asks for.
  const void* bytes = sqlite3_column_blob(statement_, column);
  const int length = sqlite3_column_bytes(statement_, column);
  return bytes != nullptr ? std::string(static_cast<const char*>(bytes), length) : std::string();
}

Sqlite_write::Sqlite_write(Sqlite_connection& connection) : connection_(connection) {
  // Takes the write lock at once, so waiting for another writer happens here and not midway
  // through the transaction.
  connection_.exec("BEGIN IMMEDIATE");
}

Sqlite_write::~Sqlite_write() {
  if (open_) {
    try {
      connection_.exec("ROLLBACK");
    } catch (const Store_failure&) {
      // A failed statement may have rolled the transaction back already.
    }
  }
}

void Sqlite_write::commit() {
  connection_.exec("COMMIT");
  // Cleared only after COMMIT succeeds; if it throws, the destructor still rolls back.
  open_ = false;
}
