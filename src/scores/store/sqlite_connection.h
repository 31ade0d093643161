#pragma once

#include "scores/store/store.h"

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

// A thin layer over SQLite's C interface for the store: a connection with its statements
// prepared once, statements bound by position, and a writing transaction that takes the file's
// writer's lock at its start. Every failure is a Store_failure, which the service answers with
// a 500 and a verifier with a pause.

class Sqlite_connection;

// A prepared statement, bound and stepped through; reset for its next use when this goes.
class Sqlite_query {
 public:
  Sqlite_query(Sqlite_connection& connection, const char* sql);
  ~Sqlite_query();
  Sqlite_query(const Sqlite_query&) = delete;
  Sqlite_query& operator=(const Sqlite_query&) = delete;

  // Parameters by their place, from 1.
  Sqlite_query& bind(int place, int64_t value);
  Sqlite_query& bind(int place, double value);
  Sqlite_query& bind(int place, const std::string& text);
  Sqlite_query& bind_blob(int place, const std::string& bytes);

  // The next row: true while there is one.
  bool step();
  // Steps to the end.
  void run();

  // Columns of the row, from 0.
  int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;

 private:
  Sqlite_connection& connection_;
  sqlite3_stmt* statement_;
};

class Sqlite_connection {
 public:
  // Opens (and makes, when missing) the file at `path`.
  explicit Sqlite_connection(const std::string& path);
  ~Sqlite_connection();
  Sqlite_connection(const Sqlite_connection&) = delete;
  Sqlite_connection& operator=(const Sqlite_connection&) = delete;

  // Runs statements that take no parameters.
  void exec(const char* sql);
  int64_t changes() const;
  // Throws a Store_failure that tells what failed and what SQLite said of it.
  [[noreturn]] void fail(const char* what) const;

 private:
  friend class Sqlite_query;
  sqlite3_stmt* prepared(const char* sql);

  sqlite3* db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;  // by the address of their text
};

// A transaction that writes: BEGIN IMMEDIATE takes the writer's lock at once (waiting the busy
// timeout for it), where a deferred one would fail as busy at its first write. Rolled back when
// it goes without commit().
class Sqlite_write {
 public:
  explicit Sqlite_write(Sqlite_connection& connection);
  ~Sqlite_write();
  Sqlite_write(const Sqlite_write&) = delete;
  Sqlite_write& operator=(const Sqlite_write&) = delete;
  void commit();

 private:
  Sqlite_connection& connection_;
  bool open_ = true;
};
