/*
 * Starts child processes, keeps a list of those not yet reaped, and ends them by signalling their
 * process groups, so that whatever they start in the same group goes too. Starting adds to the
 * list; a child leaves it once it has been waited for. The exit handler, the signal handler and
 * the final step of an orderly stop all work from that list, so clean-up must be installed before
 * the first child is started. The remaining functions read a process's memory and processor time
 * from /proc and poll a log for a line.
 */
#include "children.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

// Guards the list everywhere but in the signal handler, which could deadlock on a lock held by the
// thread it interrupted.
std::mutex children_lock;
std::vector<pid_t> children;

// Signals all the groups before waiting for any, so that the children die side by side. A wait
// interrupted by a signal is retried; any other error ends it.
void kill_every_child() {
  const std::lock_guard<std::mutex> hold(children_lock);
  for (const pid_t child : children) {
    kill(-child, SIGKILL);
  }
  for (const pid_t child : children) {
    int status;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children.clear();
}

void on_signal(int signal_number) {
  // Only async-signal-safe calls: the list is read as it stands.
  for (const pid_t child : children) {
    kill(-child, SIGKILL);
  }
  // Leaves without running the atexit handlers, which are not async-signal-safe. The status
  // follows the shell's convention: 130 for SIGINT (2).
  _exit(128 + signal_number);
}

void forget(pid_t child) {
  const std::lock_guard<std::mutex> hold(children_lock);
  for (auto place = children.begin(); place != children.end(); ++place) {
    if (*place == child) {
      children.erase(place);
      return;
    }
  }
}

}  // namespace

void Children::clean_up_at_exit() {
  // Up to 1,024 children, push_back never moves the list while the signal handler may be walking
  // it.
  children.reserve(1024);
  std::atexit(kill_every_child);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    std::signal(signal_number, on_signal);
  }
  // Writing to a closed connection then fails with EPIPE instead of ending the measurement.
  std::signal(SIGPIPE, SIG_IGN);
}

pid_t Children::start(const std::vector<std::string>& argv, const std::string& log) {
  // execv wants writable, null-terminated pointers. They are made before the fork, as allocating
  // in the child of a threaded process could hang.
  std::vector<std::string> words = argv;
  std::vector<char*> pointers;
  for (std::string& word : words) {
    pointers.push_back(word.data());
  }
  pointers.push_back(nullptr);
  const pid_t parent = getpid();
  // Held across the fork, so that no sweep of the list can fall between the child's birth and its
  // entry. The child never touches its own copy of the lock.
  const std::lock_guard<std::mutex> hold(children_lock);
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    // Killed with the measurement, even when it is killed outright.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before the prctl sends no death signal, so the child checks for itself.
    // The kernel ties that signal to the forking thread, which must therefore outlive the child.
    if (getppid() != parent) {
      _exit(127);
    }
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const int none = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out < 0 || none < 0) {
      _exit(127);
    }
    dup2(none, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    // An ignored signal stays ignored across exec, so the default has to be restored by hand.
    signal(SIGPIPE, SIG_DFL);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
      signal(signal_number, SIG_DFL);
    }
    // No PATH search: the first word must be a path. A failed exec still gives the caller a
    // process id, and shows as exit status 127.
    execv(pointers[0], pointers.data());
    _exit(127);
  }
  if (child > 0) {
    // Set on both sides of the fork, so that the group exists whichever process runs first and can
    // be signalled as soon as this returns.
    setpgid(child, child);
    children.push_back(child);
  }
  return child;
}

void Children::end(pid_t child, int signal_number) {
  kill(-child, signal_number);
  // Only SIGKILL is sure to end the child, so only then is it waited for. After other signals it
  // stays listed until running() or a sweep reaps it.
  if (signal_number == SIGKILL) {
    int status;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    forget(child);
  }
}

bool Children::running(pid_t child) {
  int status;
  const pid_t reaped = waitpid(child, &status, WNOHANG);
  if (reaped == child) {
    forget(child);
    return false;
  }
  // 0 means still running; -1, for a child already reaped, counts as not running.
  return reaped == 0;
}

void Children::end_all(int grace_ms) {
  std::vector<pid_t> left;
  {
    const std::lock_guard<std::mutex> hold(children_lock);
    // Works on a copy because running() takes the lock and erases from the list.
    left = children;
  }
  for (const pid_t child : left) {
    kill(-child, SIGTERM);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(grace_ms);
  // One deadline serves all the children together. Past it, each is still polled once, which reaps
  // those that have already stopped.
  for (const pid_t child : left) {
    while (running(child) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  kill_every_child();
}

// A figure stays 0 when the process is gone or its line is absent.
Resident resident_of(pid_t process) {
  Resident resident;
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    long kib = 0;
    if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kib) == 1) {
      resident.now_kib = kib;
    } else if (std::sscanf(line.c_str(), "VmHWM: %ld kB", &kib) == 1) {
      resident.most_kib = kib;
    }
  }
  return resident;
}

double processor_seconds_of(pid_t process) {
  std::ifstream file("/proc/" + std::to_string(process) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The fields after the name, which ends with the last ')'.
  const size_t name_end = text.rfind(')');
  if (name_end == std::string::npos) {
    return 0;
  }
  std::istringstream fields(text.substr(name_end + 2));
  std::string field;
  double ticks = 0;
  // State is field 3; utime, stime, cutime and cstime are 14 to 17.
  for (int number = 3; number <= 17 && fields >> field; ++number) {
    if (number >= 14) {
      ticks += std::atof(field.c_str());
    }
  }
  // The fields count clock ticks: at 100 a second, 250 user and 50 system ticks make 3 s.
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Reads the log from its start at every poll and returns the first match. Since children append to
// their logs, a line left by an earlier run would match at once.
std::string wait_for_line(const std::string& log, const std::string& marker, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream file(log);
    std::string line;
    while (std::getline(file, line)) {
      if (line.find(marker) != std::string::npos) {
        return line;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}
