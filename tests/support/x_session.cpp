/*
 * Starts programs, waits for them and reaps them, and builds on that a run with captured output
 * and a private Xvfb. Programs are started through spawn(), which gives -1 on failure, and waits
 * with a deadline go through wait_until(), which kills and reaps a program that outlives it. A
 * child's process id stays its own only until it is reaped, so a caller must not go on using one
 * whose status it has been given.
 */
#include "support/x_session.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/deadline.h"

extern char** environ;

namespace {

// The tests' own environment, less SDL's dummy drivers that the test main chose for this process
// (the programs it starts meet the real X server), with `changes` made.
std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
  std::vector<std::string> result;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string variable = *e;
    if (variable.rfind("SDL_VIDEODRIVER=", 0) != 0 && variable.rfind("SDL_AUDIODRIVER=", 0) != 0) {
      result.push_back(variable);
    }
  }
  for (const std::string& change : changes) {
    // The name keeps its '=', so that a change of HOME= leaves a variable such as HOMEPATH=x
    // alone.
    const std::string name = change.substr(0, change.find('=') + 1);
    // Older values go first, so that the program never finds two entries of one name. erase()
    // gives the entry after the erased one, so the step forward is taken only when nothing was
    // erased.
    for (auto it = result.begin(); it != result.end();) {
      it = it->compare(0, name.size(), name) == 0 ? result.erase(it) : it + 1;
    }
    if (change.size() > name.size()) {
      result.push_back(change);
    }
  }
  return result;
}

// The null-ended array that exec wants. It points into the strings themselves, so they must stay
// alive and unchanged for as long as it is used.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& s : strings) {
    result.push_back(s.data());
  }
  result.push_back(nullptr);
  return result;
}

// Returns the process id, or -1. A descriptor below 0 leaves that stream as this process has it.
// The arguments are a copy because argv needs writable characters.
int spawn(std::vector<std::string> arguments, const std::vector<std::string>& environment,
          const std::string& directory, int out_fd, int err_fd) {
  std::vector<std::string> env = environment_with(environment);
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!directory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  }
  const int null_in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  // Input is empty, so a program that reads it meets the end at once instead of waiting on a
  // terminal. The copy made by dup2 stays open across exec, though null_in itself is
  // close-on-exec.
  posix_spawn_file_actions_adddup2(&actions, null_in, 0);
  if (out_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  }
  if (err_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
  }
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(null_in);
  return failed == 0 ? pid : -1;
}

std::string read_all(int fd) {
  std::string text;
  char chunk[4096];
  ssize_t n;
  // An interrupted read is tried again. The end of the stream, or another error, ends the loop
  // with the text read so far.
  while ((n = read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) {
      text.append(chunk, static_cast<size_t>(n));
    }
  }
  return text;
}

using waits::after;
using waits::Clock;
using waits::milliseconds_left;

// A program ended by SIGKILL (9) gives 137, as in a shell.
int status_of(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The program's status once it has ended by `deadline`; else it is killed, reaped, and the
// result is timed_out. The wait is the kernel's (a pidfd), not a loop of naps.
int wait_until(int pid, Clock::time_point deadline) {
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  for (;;) {
    int status = 0;
    // Asked before the clock is, so a program that has already ended gives its real status even
    // when the deadline has passed.
    const pid_t reaped = waitpid(pid, &status, WNOHANG);
    if (reaped == pid) {
      if (handle >= 0) {
        close(handle);
      }
      return status_of(status);
    }
    // There is no such child to wait for, for instance because it was reaped earlier.
    if (reaped < 0 && errno != EINTR) {
      if (handle >= 0) {
        close(handle);
      }
      return -1;
    }
    const int left = milliseconds_left(deadline);
    if (left == 0) {
      break;
    }
    if (handle >= 0) {
      pollfd ends{handle, POLLIN, 0};
      poll(&ends, 1, left);
    } else {
      // No pidfd (an old kernel): look again in a little while.
      pollfd none{-1, 0, 0};
      poll(&none, 0, std::min(left, 10));
    }
  }
  if (handle >= 0) {
    close(handle);
  }
  // The program may have ended since the last look. It is still unreaped then, so the signal
  // cannot reach another process, and the result is timed_out all the same.
  kill(pid, SIGKILL);
  wait_program(pid);
  return timed_out;
}

}  // namespace

int wait_program(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return -1;
    }
  }
  return status_of(status);
}

int wait_program_for(int pid, double seconds) {
  return wait_until(pid, after(seconds));
}

void end_program(int pid) {
  if (pid <= 0) {
    return;
  }
  int status = 0;
  // Only 0 means a child that still runs. One that has ended is reaped by this very call, and a
  // pid that is not a child's gives -1, so neither is sent a signal.
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    wait_program(pid);
  }
}

int start_program(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment, const std::string& directory,
                  int out_fd, int err_fd) {
  return spawn(arguments, environment, directory, out_fd, err_fd);
}

// When a pipe or the program itself cannot be made, the status stays -1 and both texts stay empty.
Command_result run_program(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           const std::string& directory, double seconds) {
  Command_result result;
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    return result;
  }
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  const int pid = spawn(arguments, environment, directory, out[1], err[1]);
  // Our copies of the writing ends must go before the reading starts: while one is open, the
  // streams would never report their end.
  close(out[1]);
  close(err[1]);
  if (pid > 0) {
    // Both streams are read as they come, so that neither can fill its pipe and stop the
    // program, until both are closed or the deadline passes.
    const Clock::time_point deadline = after(seconds);
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&result.out, &result.err};
    int open_streams = 2;
    while (open_streams > 0) {
      const int left = milliseconds_left(deadline);
      if (left == 0) {
        break;
      }
      const int ready = poll(streams, 2, left);
      if (ready < 0 && errno != EINTR) {
        break;
      }
      // Nothing to read, or a signal came: the top of the loop looks at the deadline again.
      if (ready <= 0) {
        continue;
      }
      for (int s = 0; s < 2; ++s) {
        // poll() skips a negative descriptor and sets its revents to 0. A stream with an event has
        // data, its end or an error waiting, so the read below does not block.
        if (streams[s].fd < 0 || streams[s].revents == 0) {
          continue;
        }
        char chunk[4096];
        const ssize_t n = read(streams[s].fd, chunk, sizeof chunk);
        if (n > 0) {
          texts[s]->append(chunk, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          // Only the poll entry is switched off. The descriptor is still in out[0] or err[0] and
          // is closed at the end.
          streams[s].fd = -1;
          --open_streams;
        }
      }
    }
    // The same deadline goes on. It ends a program that closed both streams but runs on. If the
    // loop ran out of time because a child of the program held a stream open, a program that has
    // itself ended still gives its status.
    result.status = wait_until(pid, deadline);
  }
  close(out[0]);
  close(err[0]);
  return result;
}

X_session::X_session(const std::string& size) {
  // Xvfb picks a free display itself and writes its number to the pipe once it accepts
  // connections, so there is nothing to wait for by guesswork.
  int ready[2];
  // A plain pipe, because Xvfb must inherit the writing end under the number given to -displayfd.
  // Only the reading end is made close-on-exec.
  if (pipe(ready) != 0) {
    return;
  }
  fcntl(ready[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> arguments{
      "Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", size, "-nolisten", "tcp"};
  const int null_out = open("/dev/null", O_WRONLY | O_CLOEXEC);
  server_ = spawn(arguments, {}, "", null_out, null_out);
  close(null_out);
  // With our copy closed, the read below also ends when Xvfb dies without writing. The display
  // then stays empty and ok() is false.
  close(ready[1]);
  if (server_ > 0) {
    std::string number = read_all(ready[0]);
    // Turns "99" and its line end into ":99".
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) {
      number.pop_back();
    }
    if (!number.empty()) {
      display_ = ":" + number;
    }
  }
  close(ready[0]);
}

X_session::~X_session() {
  end_server();
}

void X_session::end_server() {
  if (server_ > 0) {
    // SIGTERM lets Xvfb tidy up after itself; after 30 seconds the wait kills it. The -1 makes a
    // second call, such as the destructor's, do nothing.
    kill(server_, SIGTERM);
    wait_program_for(server_, 30);
    server_ = -1;
  }
}
