#include "scores/postgres_fixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

const std::string programs = "/usr/lib/postgresql/15/bin/";

// argv for execv, pointing into `words`: made before a fork, as the child may not allocate.
std::vector<char*> argv_of(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  return argv;
}

// A program of PostgreSQL's, run as the user the server runs as.
std::vector<std::string> as_server_user(std::vector<std::string> command) {
  if (geteuid() == 0) {
    command.insert(command.begin(), {"/usr/sbin/runuser", "-u", "postgres", "--"});
  }
  return command;
}

// Runs `command` in `folder` with its output added to `log`; its exit status, or -1.
int run(std::vector<std::string> command, const std::string& folder, const std::string& log) {
  std::vector<char*> argv = argv_of(command);
  const pid_t child = fork();
  if (child < 0) {
    return -1;
  }
  if (child == 0) {
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out < 0 || chdir(folder.c_str()) != 0) {
      _exit(127);
    }
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    const int none = open("/dev/null", O_RDONLY);
    dup2(none, STDIN_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      return -1;
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A port of 127.0.0.1 that nothing listens on this moment. Another program may take it before
// the server does: starting then fails, and another port is tried.
int free_port() {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  if (probe >= 0) {
    close(probe);
  }
  return port;
}

std::string tail_of(const std::string& path) {
  std::ifstream file(path);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

// The watcher: waits until the read end of its pipe closes (the test process has let go of the
// write end, or is gone), then stops the server and removes its folder. It lets the signals of
// an interrupted test pass it by, so that it is left to clean up after the test process.
pid_t start_watcher(const std::string& folder, int& pipe_write) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    return -1;
  }
  std::vector<std::string> stop = as_server_user(
      {programs + "pg_ctl", "-D", folder + "/data", "-m", "immediate", "-w", "stop"});
  std::vector<std::string> remove = {"/bin/rm", "-rf", "--", folder};
  std::vector<char*> stop_argv = argv_of(stop);
  std::vector<char*> remove_argv = argv_of(remove);
  const pid_t watcher = fork();
  if (watcher < 0) {
    close(ends[0]);
    close(ends[1]);
    return -1;
  }
  if (watcher == 0) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
      signal(signal_number, SIG_IGN);
    }
    const int none = open("/dev/null", O_RDWR);
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
      dup2(none, standard);
    }
    // Nothing of the test process's stays open here: not its end of the pipe, and not the
    // pipes its runner reads its output from, which would wait for the watcher too.
    for (int fd = 3; fd < 1024; ++fd) {
      if (fd != ends[0]) {
        close(fd);
      }
    }
    // The server's user may not enter the test's own folder: its programs start from the root.
    const int moved = chdir("/");
    (void)moved;
    char byte;
    while (read(ends[0], &byte, 1) != 0 && errno == EINTR) {
    }
    for (char** argv : {stop_argv.data(), remove_argv.data()}) {
      const pid_t child = fork();
      if (child == 0) {
        execv(argv[0], argv);
        _exit(127);
      }
      int status;
      while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
    _exit(0);
  }
  close(ends[0]);
  pipe_write = ends[1];
  return watcher;
}

}  // namespace

std::unique_ptr<Postgres_server> Postgres_server::start(bool durable, std::string& why) {
  std::unique_ptr<Postgres_server> server(new Postgres_server());
  // A folder of its own: whatever an earlier run left behind is never in the way.
  char folder[] = "/tmp/velmo-pg-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    why = "no folder for the server under /tmp";
    return nullptr;
  }
  server->folder_ = folder;
  server->watcher_ = start_watcher(server->folder_, server->watcher_pipe_);
  if (server->watcher_ < 0) {
    rmdir(folder);
    why = "the server's watcher could not start";
    return nullptr;
  }
  if (geteuid() == 0) {
    const passwd* account = getpwnam("postgres");
    if (account == nullptr || chown(folder, account->pw_uid, account->pw_gid) != 0) {
      why = "PostgreSQL refuses root, and there is no postgres user to run it as";
      return nullptr;
    }
  }
  const std::string data = server->folder_ + "/data";
  const std::string setup_log = server->folder_ + "/setup.log";
  if (run(as_server_user({programs + "initdb", "-D", data, "-A", "trust", "-U", "velmo", "-E",
                          "UTF8", "--locale=C", "--no-sync", "--no-instructions"}),
          server->folder_, setup_log) != 0) {
    why = "initdb failed: " + tail_of(setup_log);
    return nullptr;
  }
  // pg_ctl passes these to the server through a shell: they hold only numbers and the folder's
  // name, which mkdtemp made of letters and digits.
  const std::string settings =
      std::string(" -c listen_addresses=127.0.0.1 -c max_connections=200") +
      (durable ? "" : " -c fsync=off -c synchronous_commit=off -c full_page_writes=off");
  for (int attempt = 0; attempt < 5 && server->port_ == 0; ++attempt) {
    const int port = free_port();
    const std::string options = "-p " + std::to_string(port) + " -k " + server->folder_ + settings;
    if (port != 0 &&
        run(as_server_user({programs + "pg_ctl", "-D", data, "-l", server->folder_ + "/server.log",
                            "-w", "-t", "60", "-o", options, "start"}),
            server->folder_, setup_log) == 0) {
      server->port_ = port;
    }
  }
  if (server->port_ == 0) {
    why = "the server did not start: " + tail_of(server->folder_ + "/server.log");
    return nullptr;
  }
  server->admin_ = PQconnectdb(server->url("postgres").c_str());
  if (PQstatus(server->admin_) != CONNECTION_OK) {
    why = std::string("the server refuses its superuser: ") + PQerrorMessage(server->admin_);
    return nullptr;
  }
  return server;
}

Postgres_server* Postgres_server::shared(std::string& why) {
  static std::string failed;
  static Postgres_server* server = [] {
    std::unique_ptr<Postgres_server> started = start(false, failed);
    std::atexit([] { delete shared(failed); });
    return started.release();
  }();
  why = failed;
  return server;
}

Postgres_server::~Postgres_server() {
  if (admin_ != nullptr) {
    PQfinish(admin_);
  }
  if (watcher_pipe_ >= 0) {
    close(watcher_pipe_);
  }
  if (watcher_ > 0) {
    int status;
    while (waitpid(watcher_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

std::string Postgres_server::url(const std::string& name) const {
  return "postgresql://velmo@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

std::string Postgres_server::admin(const std::string& sql, std::string* value) {
  const std::lock_guard<std::mutex> hold(admin_lock_);
  PGresult* result = PQexec(admin_, sql.c_str());
  const ExecStatusType status = PQresultStatus(result);
  std::string why;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    why = PQresultErrorMessage(result);
    if (why.empty()) {
      why = "the server did not answer";
    }
  } else if (value != nullptr) {
    *value = PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : "";
  }
  PQclear(result);
  return why;
}

std::string Postgres_server::end_sessions(const std::string& name) {
  // The name is the tests' own: a database this server made.
  const std::string sessions =
      " FROM pg_stat_activity WHERE datname = '" + name + "' AND pid <> pg_backend_pid()";
  std::string why = admin("SELECT pg_terminate_backend(pid)" + sessions);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  std::string left = "?";
  while (why.empty() && left != "0") {
    if (std::chrono::steady_clock::now() > deadline) {
      return "sessions of " + name + " still there after a minute";
    }
    why = admin("SELECT count(*)" + sessions, &left);
  }
  return why;
}

std::string Postgres_server::fresh_database(std::string& why) {
  std::string name;
  {
    const std::lock_guard<std::mutex> hold(admin_lock_);
    name = "velmo_test_" + std::to_string(++databases_);
  }
  why = admin("CREATE DATABASE " + name);
  return why.empty() ? url(name) : "";
}
