/*
 * Wraps libpq for the store: values go out as bound Params, Connection runs the SQL, and Result
 * reads the answers back. checked() sorts failures into Lost_connection, Try_again and plain
 * Store_failure, and with_connection picks a new connection, another try or giving up by that
 * type. A thread holds a Pool::Turn while it takes a connection, works and gives it back. A
 * Transaction left by an exception rolls itself back.
 */
#include "scores/store/postgres_connection.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace postgres {

namespace {

// The message libpq or the server gave, on one line.
std::string message_of(const char* text) {
  std::string message = text != nullptr ? text : "";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
    message.pop_back();
  }
  for (char& c : message) {
    if (c == '\n') {
      c = ' ';
    }
  }
  return message.empty() ? "the database did not say why" : message;
}

// Null is allowed for, because errors that libpq raises itself carry no SQLSTATE.
bool starts_with(const char* text, const char* start) {
  return text != nullptr && std::strncmp(text, start, std::strlen(start)) == 0;
}

}  // namespace

Param text(const std::string& value) {
  // libpq reads a text parameter up to its first NUL: one in the middle would cut it short.
  if (value.find('\0') != std::string::npos) {
    throw Store_failure("a text for the database holds a NUL byte");
  }
  return Param{value, false};
}

Param number(int64_t value) {
  return Param{std::to_string(value), false};
}

Param real(double value) {
  char text[32];
  // to_chars writes the shortest text that reads back as the same double, whatever the locale.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  (void)error;  // 32 characters hold any double's shortest form
  return Param{std::string(text, end), false};
}

Param boolean(bool value) {
  return Param{value ? "true" : "false", false};
}

Param bytes(const std::string& value) {
  // The flag makes run() send the value in binary form with its length, so NUL bytes pass whole
  // and nothing needs escaping.
  return Param{value, true};
}

Param numbers(const std::vector<int64_t>& values) {
  std::string array = "{";
  for (size_t i = 0; i < values.size(); ++i) {
    array += (i == 0 ? "" : ",") + std::to_string(values[i]);
  }
  return Param{array + "}", false};
}

std::string Result::text(int row, int column) const {
  // libpq gives an empty string for a NULL column, so a caller that must tell the two apart asks
  // null() first.
  return std::string(PQgetvalue(result_.get(), row, column),
                     static_cast<size_t>(PQgetlength(result_.get(), row, column)));
}

int64_t Result::number(int row, int column) const {
  const char* value = PQgetvalue(result_.get(), row, column);
  const char* end = value + PQgetlength(result_.get(), row, column);
  int64_t number = 0;
  const auto [stop, error] = std::from_chars(value, end, number);
  // The whole text must be used up: "12a" stops early, an empty text (a NULL column too) has
  // nothing to read, and a value beyond 64 bits sets error.
  if (value == end || error != std::errc() || stop != end) {
    throw Store_failure("the database gave a number that is not one");
  }
  return number;
}

int Result::integer(int row, int column) const {
  const int64_t value = number(row, column);
  if (value < INT32_MIN || value > INT32_MAX) {
    throw Store_failure("the database gave a number out of range");
  }
  return static_cast<int>(value);
}

double Result::real(int row, int column) const {
  const std::string value = text(row, column);
  char* end = nullptr;
  const double number = std::strtod(value.c_str(), &end);
  if (value.empty() || end != value.c_str() + value.size()) {
    throw Store_failure("the database gave a number that is not one");
  }
  return number;
}

bool Result::boolean(int row, int column) const {
  // PostgreSQL writes booleans as t and f in text results.
  return text(row, column) == "t";
}

std::string Result::bytes(int row, int column) const {
  size_t length = 0;
  // Results are asked for as text, so a bytea column arrives escaped. libpq allocates the decoded
  // copy, which has to go back through PQfreemem.
  unsigned char* raw = PQunescapeBytea(
      reinterpret_cast<const unsigned char*>(PQgetvalue(result_.get(), row, column)), &length);
  if (raw == nullptr) {
    throw Store_failure("the database's bytes could not be read");
  }
  std::string value(reinterpret_cast<const char*>(raw), length);
  PQfreemem(raw);
  return value;
}

std::unique_ptr<Connection> Connection::open(const std::string& url, std::string& why) {
  // The URL comes last, so that what it says wins over these defaults.
  const char* keywords[] = {"connect_timeout", "application_name", "client_encoding", "dbname",
                            nullptr};
  const char* values[] = {"10", "velmo-scores", "UTF8", url.c_str(), nullptr};
  // The final 1 lets dbname hold a whole connection URL rather than a bare name.
  PGconn* connection = PQconnectdbParams(keywords, values, 1);
  if (connection == nullptr) {
    why = "out of memory for a database connection";
    return nullptr;
  }
  // A failed connection is still an object to be finished, and its message must be copied before
  // PQfinish frees it.
  if (PQstatus(connection) != CONNECTION_OK) {
    why = message_of(PQerrorMessage(connection));
    PQfinish(connection);
    return nullptr;
  }
  return std::unique_ptr<Connection>(new Connection(connection));
}

Connection::~Connection() {
  PQfinish(connection_);
}

Result Connection::checked(PGresult* result) {
  // libpq gives no result at all when it runs out of memory or cannot send; that counts as a fatal
  // error.
  const ExecStatusType status = result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
    return Result(result);
  }
  // Owns the result from here, so it is cleared whichever exception leaves, while the pointers
  // read from it below stay valid until then.
  const Result failed(result);
  const std::string why =
      message_of(result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(connection_));
  const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  // Class 08 is a broken connection, 57P0x the server shutting down or ending this session.
  if (broken() || starts_with(state, "08") || starts_with(state, "57P0")) {
    throw Lost_connection(why);
  }
  // A deadlock and a serialization failure, both cured by running the transaction again. This
  // comes after the broken test, since another try on a dead connection would be lost.
  if (starts_with(state, "40P01") || starts_with(state, "40001")) {
    throw Try_again(why);
  }
  throw Store_failure(why);
}

Result Connection::run(const char* sql) {
  // When sql holds several statements, the result is that of the last one.
  return checked(PQexec(connection_, sql));
}

Result Connection::run(const Statement& statement, const std::vector<Param>& params) {
  // Prepared statements belong to one server session, so each connection keeps its own set. A name
  // must stand for one SQL text: a second text under it would run the first. The name is noted
  // only after success, so a failed prepare is tried again.
  if (prepared_.count(statement.name) == 0) {
    checked(PQprepare(connection_, statement.name, statement.sql, 0, nullptr));
    prepared_.insert(statement.name);
  }
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (const Param& param : params) {
    // These pointers lead into params, which must stay unchanged until the call below returns.
    values.push_back(param.value.c_str());
    lengths.push_back(static_cast<int>(param.value.size()));
    formats.push_back(param.bytes ? 1 : 0);
  }
  // The last 0 asks for text results, which the readers in Result expect.
  return checked(PQexecPrepared(connection_, statement.name, static_cast<int>(params.size()),
                                values.data(), lengths.data(), formats.data(), 0));
}

Pool::Turn::Turn(Pool& pool) : pool_(pool) {
  std::unique_lock<std::mutex> hold(pool_.lock_);
  // A newcomer takes a free turn only when nobody waits, so it cannot overtake the queue.
  if (pool_.at_work_ < pool_.most_at_work_ && pool_.waiting_.empty()) {
    ++pool_.at_work_;
    return;
  }
  Waiter me;
  pool_.waiting_.push_back(&me);
  // The flag guards against wakeups without cause. It is set only after this waiter has left the
  // queue, so no pointer to this stack object stays behind.
  me.given.wait(hold, [&me] { return me.turn; });
}

Pool::Turn::~Turn() {
  const std::lock_guard<std::mutex> hold(pool_.lock_);
  // With 32 at work and 3 waiting, the end of one turn leaves 32 at work and 2 waiting.
  if (pool_.waiting_.empty()) {
    --pool_.at_work_;
    return;
  }
  // Handed on as it is: the number at work stays the same.
  Waiter* next = pool_.waiting_.front();
  pool_.waiting_.pop_front();
  next->turn = true;
  // Notified under the lock on purpose: once it is released, the woken thread may return and
  // destroy this condition variable.
  next->given.notify_one();
}

size_t Pool::waiting() {
  const std::lock_guard<std::mutex> hold(lock_);
  return waiting_.size();
}

size_t Pool::open() {
  const std::lock_guard<std::mutex> hold(lock_);
  return at_work_ + idle_.size();
}

std::unique_ptr<Connection> Pool::take(bool fresh) {
  if (!fresh) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!idle_.empty()) {
      std::unique_ptr<Connection> connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
  }
  std::string why;
  // Opened without the lock, since connecting may take seconds and would hold up every other
  // thread of the pool.
  std::unique_ptr<Connection> connection = Connection::open(url_, why);
  if (connection == nullptr) {
    throw Store_failure("the database cannot be reached: " + why);
  }
  return connection;
}

void Pool::give_back(std::unique_ptr<Connection> connection) {
  if (connection->broken()) {
    // Returning here destroys the connection, which closes it instead of handing it to the next
    // thread.
    return;
  }
  const std::lock_guard<std::mutex> hold(lock_);
  idle_.push_back(std::move(connection));
}

void Pool::forget_idle() {
  // Declared before the lock so that it is destroyed after it: the connections close once other
  // threads can go on.
  std::vector<std::unique_ptr<Connection>> forgotten;
  const std::lock_guard<std::mutex> hold(lock_);
  forgotten.swap(idle_);
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
  connection_.run("BEGIN");
}

Transaction::~Transaction() {
  if (open_ && !connection_.broken()) {
    // This may run while another exception is on its way, and one more leaving a destructor would
    // end the program.
    try {
      connection_.run("ROLLBACK");
    } catch (const Store_failure&) {
      // The connection broke on the way: the server has rolled the transaction back itself.
    }
  }
}

void Transaction::commit() {
  // Cleared first, so that no ROLLBACK follows a COMMIT that fails: the transaction is over by
  // then too.
  open_ = false;
  connection_.run("COMMIT");
}

}  // namespace postgres
