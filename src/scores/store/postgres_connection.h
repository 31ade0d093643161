#pragma once

#include "scores/store/store.h"

#include <libpq-fe.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

// The store's side of libpq: connections that prepare their statements once, parameters that
// are always bound (never pasted into the SQL), results read strictly, and a pool that gives
// each thread a connection of its own while it works.

namespace postgres {

// The connection is gone (the server ended it, restarted, or the network broke): the work is
// tried again on a new connection.
class Lost_connection : public Store_failure {
 public:
  using Store_failure::Store_failure;
};

// The server gave up a transaction for another's sake (a deadlock): it is tried again.
class Try_again : public Store_failure {
 public:
  using Store_failure::Store_failure;
};

// A bound parameter: text (numbers included) or bytes, sent as they are.
struct Param {
  std::string value;
  bool bytes = false;
};
Param text(const std::string& value);
Param number(int64_t value);
Param real(double value);
Param boolean(bool value);
Param bytes(const std::string& value);
// A PostgreSQL array of numbers, as its text: {1,2,3}.
Param numbers(const std::vector<int64_t>& values);

class Result {
 public:
  explicit Result(PGresult* result) : result_(result, PQclear) {}
  int rows() const { return PQntuples(result_.get()); }
  bool null(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
  std::string text(int row, int column) const;
  // Throw Store_failure on anything that is not what the column's type writes.
  int64_t number(int row, int column) const;
  int integer(int row, int column) const;
  double real(int row, int column) const;
  bool boolean(int row, int column) const;
  std::string bytes(int row, int column) const;  // a bytea column

 private:
  std::unique_ptr<PGresult, void (*)(PGresult*)> result_;
};

// A statement of the store's, prepared under its name on a connection the first time it runs
// there.
struct Statement {
  const char* name;
  const char* sql;
};

class Connection {
 public:
  // nullptr, and why, when the server cannot be reached or refuses.
  static std::unique_ptr<Connection> open(const std::string& url, std::string& why);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // SQL of the store's own, with no parameters: may hold several statements.
  Result run(const char* sql);
  Result run(const Statement& statement, const std::vector<Param>& params);
  bool broken() const { return PQstatus(connection_) != CONNECTION_OK; }

 private:
  explicit Connection(PGconn* connection) : connection_(connection) {}
  Result checked(PGresult* result);

  PGconn* connection_;
  std::unordered_set<std::string> prepared_;
};

// Idle connections, each taken by one thread at a time. A thread that finds none opens one.
// At most `most_at_work` threads work on a connection at once, the others wait for their turn,
// first come first served. Without it the service's 256 threads, with 200 clients, held 79
// connections, where a stock server takes 100 in all, for every service and verifier on it, and
// turns the next away. With 32 the same clients were answered faster at the 99th percentile
// (24 ms instead of 34; 16 turns, or turns handed to any waiter, made it 164 ms).
class Pool {
 public:
  static constexpr size_t default_at_work = 32;

  explicit Pool(std::string url, size_t most_at_work = default_at_work)
      : url_(std::move(url)), most_at_work_(most_at_work) {}

  // A thread's turn to work on a connection, held while it lives.
  class Turn {
   public:
    explicit Turn(Pool& pool);
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    Pool& pool_;
  };
  // Threads waiting for their turn this moment, and connections open (at work or idle).
  size_t waiting();
  size_t open();

  // An idle connection, or a new one when there is none or `fresh` asks for one.
  std::unique_ptr<Connection> take(bool fresh);
  void give_back(std::unique_ptr<Connection> connection);
  // Forgets the idle ones: when one was found broken, the others most likely are too.
  void forget_idle();

 private:
  const std::string url_;
  const size_t most_at_work_;
  std::mutex lock_;
  // The threads waiting, first come first served: a turn given back goes to the first of them.
  struct Waiter {
    std::condition_variable given;
    bool turn = false;
  };
  std::deque<Waiter*> waiting_;
  size_t at_work_ = 0;
  std::vector<std::unique_ptr<Connection>> idle_;
};

// Work done on a connection of the pool. A connection found lost is dropped and the work done
// once more on a new one; a transaction given up for a deadlock is done again.
template <typename Work>
auto with_connection(Pool& pool, Work&& work) {
  constexpr int most_tries = 4;
  const Pool::Turn turn(pool);
  bool fresh = false;
  for (int attempt = 1;; ++attempt) {
    std::unique_ptr<Connection> connection = pool.take(fresh);
    try {
      auto result = work(*connection);
      pool.give_back(std::move(connection));
      return result;
    } catch (const Lost_connection&) {
      pool.forget_idle();
      fresh = true;
      if (attempt >= 2) {
        throw;
      }
    } catch (const Try_again&) {
      if (connection->broken()) {
        fresh = true;
      } else {
        pool.give_back(std::move(connection));
      }
      if (attempt >= most_tries) {
        throw;
      }
    }
  }
}

// A transaction that is rolled back unless it is committed.
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

}  // namespace postgres
