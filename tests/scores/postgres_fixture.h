#pragma once

#include <libpq-fe.h>

#include <sys/types.h>
#include <memory>
#include <mutex>
#include <string>

// A PostgreSQL 15 server of the tests' own, in a folder of its own under /tmp, on a free port of
// 127.0.0.1 with trust for every connection, made with initdb and run with pg_ctl. PostgreSQL
// refuses to run as root: as root (as CI runs) it runs as the `postgres` user.
//
// It is stopped and its folder removed however the test process ends: a watcher process of its
// own waits for the test process to go (its end of a pipe closes, whether the process returned,
// failed, was interrupted or killed) and then stops the server and removes the folder.
class Postgres_server {
 public:
  // A server of its own; nullptr and why when it cannot start. A durable one keeps every commit
  // on disk as a real one does (for measuring); the tests' one does not, to be quick.
  static std::unique_ptr<Postgres_server> start(bool durable, std::string& why);
  // The server of this test process, started on the first call and stopped when it exits.
  static Postgres_server* shared(std::string& why);
  ~Postgres_server();
  Postgres_server(const Postgres_server&) = delete;
  Postgres_server& operator=(const Postgres_server&) = delete;

  // A new empty database, as a postgresql:// URL; "" and why when it cannot be made.
  std::string fresh_database(std::string& why);
  // The URL of the database `name`.
  std::string url(const std::string& name) const;
  // Runs `sql` as the server's superuser in the database "postgres": "" or what went wrong, and
  // the first value it gave in `value`.
  std::string admin(const std::string& sql, std::string* value = nullptr);
  // Ends every session on the database `name` (as a restart or a failover does) and waits, for
  // at most a minute, until they are gone: "" or what went wrong.
  std::string end_sessions(const std::string& name);

 private:
  Postgres_server() = default;

  std::string folder_;
  int port_ = 0;
  pid_t watcher_ = -1;
  int watcher_pipe_ = -1;  // closing it tells the watcher to stop the server
  std::mutex admin_lock_;
  PGconn* admin_ = nullptr;
  int databases_ = 0;
};
