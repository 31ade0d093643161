/*
 * Keeps a fixed number of child processes of this program running, all looked after by one watcher
 * thread. That thread spawns them, reads the report lines they print into the metrics, collects
 * those that ended and spawns others in their place after a pause. Once it runs, the verifier
 * records belong to it alone and need no lock; other threads speak to it through the atomic
 * `stopping_`. Stopping sets that flag and joins, so it can last as long as the grace period.
 */
#include "scores/verifier_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "scores/verify/verifier.h"

extern char** environ;

namespace {

// A verifier that ends is started again after this, so that one that cannot start at all does
// not spin.
constexpr auto restart_after = std::chrono::seconds(1);
// A verifier asked to stop ends its flight first: at most a flight's deadline.
constexpr auto grace = std::chrono::seconds(25);
constexpr size_t longest_line = 4096;

}  // namespace

Verifier_pool::Verifier_pool(std::vector<std::string> arguments, int count, Metrics& metrics)
    : arguments_(std::move(arguments)), metrics_(metrics), verifiers_(static_cast<size_t>(count)) {}

Verifier_pool::~Verifier_pool() {
  stop();
}

// A second call while the watcher runs does nothing, and a pool of none starts no thread.
void Verifier_pool::start() {
  if (!verifiers_.empty() && !watcher_.joinable()) {
    // Each verifier is started from this thread, which lives as long as they do: a child's
    // "end with my parent" follows the thread that started it.
    watcher_ = std::thread([this] { watch(); });
  }
}

void Verifier_pool::stop() {
  stopping_ = true;
  if (watcher_.joinable()) {
    watcher_.join();
  }
}

// On failure `pid` stays 0 and `start_at` moves a second ahead, which is what makes `watch` try
// again.
void Verifier_pool::spawn(Verifier& verifier) {
  int ends[2];
  // Close-on-exec keeps both ends out of the verifiers; the copy made at descriptor 1 loses the
  // flag, so a verifier keeps just that one. A write end inherited by a sibling would hold back
  // the end of file.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    verifier.start_at = Clock::now() + restart_after;
    return;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files, ends[1], 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The signal mask and ignored signals pass through exec, so without this reset a verifier could
  // be deaf to the SIGTERM that `watch` sends.
  sigset_t none;
  sigemptyset(&none);
  sigset_t as_default;
  sigemptyset(&as_default);
  for (const int signal : {SIGPIPE, SIGTERM, SIGINT, SIGHUP}) {
    sigaddset(&as_default, signal);
  }
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &as_default);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<std::string> words = {"velmo-scores"};
  words.insert(words.end(), arguments_.begin(), arguments_.end());
  words.push_back("--service");
  words.push_back(std::to_string(getpid()));
  // These pointers lead into the strings of `words`, so they are taken once it is complete: a
  // later push_back could move the strings.
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  // This very program, whatever has become of the file it was started from.
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, "/proc/self/exe", &files, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  // While this copy of the write end is open, reading would never come to an end of file.
  close(ends[1]);
  if (failed != 0) {
    std::fprintf(stderr, "velmo-scores: a verifier cannot be started: %s\n", std::strerror(failed));
    close(ends[0]);
    verifier.start_at = Clock::now() + restart_after;
    return;
  }
  verifier.pid = pid;
  verifier.output = ends[0];
  verifier.partial.clear();
}

// Reads once a call, because the pipe blocks and poll has promised only that one read will not
// wait.
void Verifier_pool::read_output(Verifier& verifier) {
  char piece[4096];
  const ssize_t got = read(verifier.output, piece, sizeof piece);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
    return;
  }
  // At the end of file only the descriptor goes; `pid` stays for `reap` to collect.
  if (got <= 0) {
    close(verifier.output);
    verifier.output = -1;
    return;
  }
  verifier.partial.append(piece, static_cast<size_t>(got));
  size_t end = 0;
  // A line may come in pieces: with "ab" kept, "c\nd" gives the line "abc" and leaves "d".
  while ((end = verifier.partial.find('\n')) != std::string::npos) {
    const std::string line = verifier.partial.substr(0, end);
    verifier.partial.erase(0, end + 1);
    bool verified = false;
    double seconds = 0;
    if (read_report_line(line, verified, seconds)) {
      metrics_.verification(verified, seconds);
    }
  }
  // Bounds the memory a verifier can take here by printing without a newline.
  if (verifier.partial.size() > longest_line) {
    verifier.partial.clear();
  }
}

void Verifier_pool::reap(Verifier& verifier, bool stopping) {
  int status = 0;
  if (verifier.pid == 0 || waitpid(verifier.pid, &status, WNOHANG) != verifier.pid) {
    return;
  }
  if (!stopping) {
    std::fprintf(stderr, "velmo-scores: verifier %d ended (%s %d); another starts\n",
                 static_cast<int>(verifier.pid), WIFSIGNALED(status) ? "signal" : "status",
                 WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
  }
  verifier.pid = 0;
  if (verifier.output >= 0) {
    close(verifier.output);
    verifier.output = -1;
  }
  verifier.start_at = Clock::now() + restart_after;
}

void Verifier_pool::watch() {
  for (Verifier& verifier : verifiers_) {
    spawn(verifier);
  }
  bool asked_to_stop = false;
  Clock::time_point kill_at{};
  while (true) {
    const bool stopping = stopping_;
    if (stopping && !asked_to_stop) {
      asked_to_stop = true;
      kill_at = Clock::now() + grace;
      for (const Verifier& verifier : verifiers_) {
        // A child's pid is not given to another process until it is waited for, and `reap` then
        // sets it to 0, so these signals cannot reach a stranger.
        if (verifier.pid != 0) {
          kill(verifier.pid, SIGTERM);
        }
      }
    }
    if (asked_to_stop && Clock::now() >= kill_at) {
      for (const Verifier& verifier : verifiers_) {
        if (verifier.pid != 0) {
          kill(verifier.pid, SIGKILL);
        }
      }
    }

    // Built anew each round, as descriptors come and go; `owners[i]` is the verifier of
    // `outputs[i]`.
    std::vector<pollfd> outputs;
    std::vector<Verifier*> owners;
    for (Verifier& verifier : verifiers_) {
      if (verifier.output >= 0) {
        outputs.push_back({verifier.output, POLLIN, 0});
        owners.push_back(&verifier);
      }
    }
    // The 200 ms limit is also how soon a stop, an ended verifier or a due restart is noticed;
    // with no outputs this simply sleeps.
    if (poll(outputs.data(), outputs.size(), 200) > 0) {
      for (size_t i = 0; i < outputs.size(); ++i) {
        // Not just POLLIN: a closed pipe may report POLLHUP alone, and left unread it would make
        // poll return at once, round after round.
        if (outputs[i].revents != 0) {
          read_output(*owners[i]);
        }
      }
    }

    bool any_left = false;
    for (Verifier& verifier : verifiers_) {
      reap(verifier, asked_to_stop);
      if (!asked_to_stop && verifier.pid == 0 && Clock::now() >= verifier.start_at) {
        spawn(verifier);
      }
      any_left = any_left || verifier.pid != 0;
    }
    if (asked_to_stop && !any_left) {
      return;
    }
  }
}
