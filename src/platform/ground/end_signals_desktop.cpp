#include "platform/ground/end_signals.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <new>

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int taken_signals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int signal_count = sizeof taken_signals / sizeof taken_signals[0];

// What the game's signal handler and a box's process tell each other. A box's process is forked
// inside the library, so only a page that forked processes share carries what it says.
struct Shared {
  std::atomic<int> ended{0};  // an end signal has come
  std::atomic<pid_t> box{0};  // the process that shows the box, 0: none
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free,
              "read in a signal handler, and shared between processes");

Shared* shared = nullptr;
struct sigaction pipe_before;
bool pipe_taken = false;
// The game, while a box is up; 0 otherwise. Read in every process the game forks.
std::atomic<pid_t> box_parent{0};
struct sigaction before[signal_count];
bool taken[signal_count] = {};

Shared& shared_state() {
  if (shared == nullptr) {
    void* page =
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // Without a shared page, a box closes when the game ends, not at the signal.
    static Shared own;
    shared = page != MAP_FAILED ? new (page) Shared : &own;
  }
  return *shared;
}

void on_end_signal(int) {
  const int saved_errno = errno;
  shared->ended.store(1);
  const pid_t box = shared->box.load();
  if (box > 0) {
    kill(box, SIGKILL);
  }
  errno = saved_errno;
}

// A write to a pipe that nobody reads any more (stderr into `| head`, a terminal's reader gone)
// fails with EPIPE instead of ending the game: the line is lost, the flight is not. A handler
// rather than SIG_IGN, so that a program the game starts (a box's, on Wayland) gets the signal
// at its default.
void on_broken_pipe(int) {}

// In every process the game forks, before fork() returns there: only calls that are safe
// between a fork and an exec.
void in_forked_process() {
  const pid_t game = box_parent.load();
  if (game == 0) {
    return;
  }
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  sigset_t signals;
  sigemptyset(&signals);
  for (const int number : taken_signals) {
    struct sigaction now {};
    sigaction(number, nullptr, &now);
    if (now.sa_handler != SIG_IGN) {
      struct sigaction by_default {};
      by_default.sa_handler = SIG_DFL;
      sigaction(number, &by_default, nullptr);
    }
    sigaddset(&signals, number);
  }
  sigprocmask(SIG_UNBLOCK, &signals, nullptr);
  // The handler notes the signal before it looks for the box, this process itself before it
  // looks for the signal: one of the two sees the other. And the game may have ended before this
  // process was told to end with it.
  shared->box.store(getpid());
  if (shared->ended.load() != 0 || getppid() != game) {
    _exit(1);
  }
}

}  // namespace

End_signals::End_signals() {
  shared_state().ended.store(0);
  // SDL would make a quit event of SIGINT and SIGTERM itself, and leave SIGHUP to kill the game.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction handler {};
  handler.sa_handler = on_end_signal;
  // A save that a signal interrupts goes on writing.
  handler.sa_flags = SA_RESTART;
  sigemptyset(&handler.sa_mask);
  for (const int number : taken_signals) {
    sigaddset(&handler.sa_mask, number);
  }
  for (int k = 0; k < signal_count; ++k) {
    sigaction(taken_signals[k], nullptr, &before[k]);
    taken[k] = before[k].sa_handler != SIG_IGN;
    if (taken[k]) {
      sigaction(taken_signals[k], &handler, nullptr);
    }
  }
  struct sigaction broken_pipe {};
  broken_pipe.sa_handler = on_broken_pipe;
  broken_pipe.sa_flags = SA_RESTART;
  sigemptyset(&broken_pipe.sa_mask);
  sigaction(SIGPIPE, nullptr, &pipe_before);
  pipe_taken = pipe_before.sa_handler != SIG_IGN;
  if (pipe_taken) {
    sigaction(SIGPIPE, &broken_pipe, nullptr);
  }
}

End_signals::~End_signals() {
  for (int k = 0; k < signal_count; ++k) {
    if (taken[k]) {
      sigaction(taken_signals[k], &before[k], nullptr);
      taken[k] = false;
    }
  }
  if (pipe_taken) {
    sigaction(SIGPIPE, &pipe_before, nullptr);
    pipe_taken = false;
  }
  shared->ended.store(0);
}

bool end_signal_received() {
  return shared != nullptr && shared->ended.load() != 0;
}

Box_process_watch::Box_process_watch() {
  static const bool registered = pthread_atfork(nullptr, nullptr, in_forked_process) == 0;
  static_cast<void>(registered);
  shared_state().box.store(0);
  box_parent.store(getpid());
}

Box_process_watch::~Box_process_watch() {
  box_parent.store(0);
  shared->box.store(0);
}
