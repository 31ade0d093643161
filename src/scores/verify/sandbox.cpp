/*
 * Runs one flight in a forked child and brings its verdict back as text through a pipe. The parent
 * reads until the end of file, the deadline or too long an answer, then kills the child if it
 * must, collects it, empties the folder and decodes the text. The child sheds what it inherited,
 * sets its limits, flies and leaves without ever returning to the caller's code. A child that
 * fails becomes a verdict with a reason, while a failed pipe or fork throws.
 */
#include "scores/verify/sandbox.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "scores/verify/verdict_wire.h"

namespace {

// The answer's own descriptor in the child.
constexpr int answer_fd = 3;
// Caps what the verifier holds in memory for a child that keeps writing.
constexpr size_t largest_answer = 64 * 1024;

void limit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit value{soft, hard};
  setrlimit(resource, &value);
}

// A write may take just part of the text, so this goes on from where it stopped.
bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// The exit statuses from 120 to 123 tell which step failed, and `failure_of` puts them in the
// reason.
[[noreturn]] void fly_as_child(const std::function<Verdict()>& flight, const Sandbox& sandbox,
                               int answer, pid_t verifier) {
  // It goes with its verifier, whatever ends that.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the verifier ended before prctl took effect, no signal would come; the changed parent shows
  // it.
  if (getppid() != verifier) {
    _exit(120);
  }
  // The verifier ends it when it must; a Ctrl+C in the terminal reaches the verifier only.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    std::signal(signal, SIG_IGN);
  }
  // A crash is the end of the flight, told as a crash, whatever handlers the verifier has (the
  // sanitizers' among them).
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    std::signal(signal, SIG_DFL);
  }
  const int null = open("/dev/null", O_RDWR);
  if (null < 0 || dup2(answer, answer_fd) < 0) {
    _exit(121);
  }
  for (int fd = 0; fd <= 2; ++fd) {
    dup2(null, fd);
  }
  // Nothing of the verifier's (its database above all) stays open here.
  if (close_range(answer_fd + 1, ~0U, 0) != 0) {
    for (int fd = answer_fd + 1; fd < 1024; ++fd) {
      close(fd);
    }
  }
  if (chdir(sandbox.folder.c_str()) != 0) {
    _exit(122);
  }
  limit(RLIMIT_CORE, 0, 0);
  // Writing to a regular file now raises SIGXFSZ, which `failure_of` names; the limit does not
  // apply to pipes, so the answer still gets out.
  limit(RLIMIT_FSIZE, 0, 0);
  limit(RLIMIT_NOFILE, 64, 64);
  // With 10 seconds, SIGXCPU comes at 10 and SIGKILL at 11, should the first not end it.
  limit(RLIMIT_CPU, static_cast<rlim_t>(sandbox.cpu_seconds),
        static_cast<rlim_t>(sandbox.cpu_seconds) + 1);
  if (sandbox.memory_bytes != 0) {
    limit(RLIMIT_AS, sandbox.memory_bytes, sandbox.memory_bytes);
  }

  Verdict verdict;
  try {
    verdict = flight();
  } catch (const std::bad_alloc&) {
    verdict = Verdict{};
    verdict.reason = "it could not be flown: it needed more than the " +
                     std::to_string(sandbox.memory_bytes >> 20) + " MB a flight may have";
  } catch (const std::exception& failure) {
    verdict = Verdict{};
    verdict.reason = std::string("it could not be flown: ") + failure.what();
  }
  // _exit runs no exit handlers and flushes no stdio buffers: those are copies of the verifier's,
  // which would otherwise act twice.
  _exit(write_all(answer_fd, verdict_to_text(verdict)) ? 0 : 123);
}

// Why a child that gave no answer gave none.
std::string failure_of(int status, bool past_deadline, const Sandbox& sandbox) {
  const std::string could_not = "it could not be flown: ";
  // Asked first, since the verifier's own SIGKILL at the deadline would otherwise be read as
  // processor time used up.
  if (past_deadline) {
    return could_not + "it ran past the " + std::to_string(sandbox.wall_seconds) +
           " s a flight may take";
  }
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU || signal == SIGKILL) {
      return could_not + "it ran past the " + std::to_string(sandbox.cpu_seconds) +
             " s of processor time a flight may take";
    }
    if (signal == SIGXFSZ) {
      return could_not + "it tried to write a file";
    }
    return could_not + "it crashed the game (" + sigabbrev_np(signal) + ")";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return could_not + "its flight ended with status " + std::to_string(WEXITSTATUS(status));
  }
  return could_not + "its answer was damaged";
}

// A flight may make an empty file or folder before the limit stops it writing: none is left for
// the next.
void empty_folder(const std::string& folder) {
  std::error_code error;
  // The error_code forms do not throw, so an entry that cannot be removed does not cost the flight
  // its verdict.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    std::filesystem::remove_all(it->path(), ignored);
  }
}

}  // namespace

Sandbox verifier_sandbox(const std::string& folder) {
  Sandbox sandbox;
  sandbox.folder = folder;
#if defined(__SANITIZE_ADDRESS__)
  sandbox.memory_bytes = 0;
#endif
  return sandbox;
}

Verdict fly_in_sandbox(const std::function<Verdict()>& flight, const Sandbox& sandbox) {
  using Clock = std::chrono::steady_clock;
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("no pipe for a flight: ") + std::strerror(errno));
  }
  const Clock::time_point start = Clock::now();
  // Taken before the fork: the child cannot ask for it later, as its parent may be gone by then.
  const pid_t verifier = getpid();
  const pid_t child = fork();
  if (child < 0) {
    // Kept at once, because close may change errno.
    const int why = errno;
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    throw std::runtime_error(std::string("no process for a flight: ") + std::strerror(why));
  }
  if (child == 0) {
    close(pipe_ends[0]);
    fly_as_child(flight, sandbox, pipe_ends[1], verifier);
  }
  // With this end open here, the read below would never see the end of file when the child exits.
  close(pipe_ends[1]);

  const Clock::time_point deadline = start + std::chrono::seconds(sandbox.wall_seconds);
  std::string answer;
  bool past_deadline = false;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      past_deadline = true;
      break;
    }
    pollfd waiting{pipe_ends[0], POLLIN, 0};
    // Waiting a second at most keeps the value within an int; the deadline is looked at again each
    // round.
    const int ready = poll(&waiting, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (ready < 0 && errno != EINTR) {
      break;
    }
    if (ready <= 0) {
      continue;  // a signal for the verifier, or another second gone: the flight goes on
    }
    char piece[4096];
    const ssize_t got = read(pipe_ends[0], piece, sizeof piece);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    answer.append(piece, static_cast<size_t>(got));
    if (answer.size() > largest_answer) {
      break;
    }
  }
  close(pipe_ends[0]);
  // This must come before waitpid, which has no time limit and would wait for as long as the
  // flight ran.
  if (past_deadline || answer.size() > largest_answer) {
    kill(child, SIGKILL);
  }
  int status = 0;
  // Giving up on an interruption would leave `status` at 0, which reads as a normal exit, and the
  // child uncollected.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // The child is gone by now, so it can make nothing new in the folder.
  empty_folder(sandbox.folder);

  Verdict verdict;
  if (past_deadline || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      !verdict_from_text(answer, verdict)) {
    // Decoding may have filled some fields before it failed, so the verdict starts afresh.
    verdict = Verdict{};
    verdict.reason = failure_of(status, past_deadline, sandbox);
  }
  // Measured here and set last: the text does not carry it, and the reset above would lose it.
  verdict.seconds = seconds;
  return verdict;
}
