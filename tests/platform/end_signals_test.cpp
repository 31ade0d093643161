#include "platform/ground/end_signals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int end_signal_numbers[] = {SIGTERM, SIGINT, SIGHUP};
// And the one a write to a closed pipe raises.
constexpr int taken_signal_numbers[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE};

using Handler = void (*)(int);

Handler handler_of(int number) {
  struct sigaction now {};
  sigaction(number, nullptr, &now);
  return now.sa_handler;
}

// Gives a signal `handler` while it lives, and puts back what was there before.
class Disposition {
 public:
  Disposition(int number, Handler handler) : number_(number) {
    struct sigaction given {};
    given.sa_handler = handler;
    sigaction(number_, &given, &before_);
  }
  ~Disposition() { sigaction(number_, &before_, nullptr); }
  Disposition(const Disposition&) = delete;
  Disposition& operator=(const Disposition&) = delete;

 private:
  int number_;
  struct sigaction before_ {};
};

// The end signals at their defaults, as a game started from a terminal has them.
class Default_dispositions {
 private:
  Disposition term_{SIGTERM, SIG_DFL};
  Disposition interrupt_{SIGINT, SIG_DFL};
  Disposition hang_up_{SIGHUP, SIG_DFL};
};

TEST(End_signals_test, EachIsTakenWhileOneLivesAndPutBackAfterwards) {
  const Default_dispositions from_a_terminal;
  for (const int number : end_signal_numbers) {
    SCOPED_TRACE(strsignal(number));
    {
      const End_signals taken;
      EXPECT_FALSE(end_signal_received());
      if (handler_of(number) == SIG_DFL) {
        ADD_FAILURE() << "not taken: it would end the game, unsaved";
        continue;
      }
      raise(number);
      EXPECT_TRUE(end_signal_received());
    }
    EXPECT_EQ(handler_of(number), SIG_DFL);
    EXPECT_FALSE(end_signal_received()) << "forgotten with the End_signals";
  }
}

TEST(End_signals_test, OneTheGameWasStartedToIgnoreStaysIgnored) {
  const Default_dispositions from_a_terminal;
  for (const int number : taken_signal_numbers) {
    SCOPED_TRACE(strsignal(number));
    const Disposition by_nohup(number, SIG_IGN);
    {
      const End_signals taken;
      EXPECT_EQ(handler_of(number), SIG_IGN);
      raise(number);
      EXPECT_FALSE(end_signal_received());
    }
    EXPECT_EQ(handler_of(number), SIG_IGN);
  }
}

// stderr into a reader that has gone (`velmo 2>&1 | head -1`): the write fails, and neither ends
// the game nor asks it to end.
TEST(End_signals_test, AWriteToAClosedPipeFailsAndEndsNothing) {
  const Disposition from_a_terminal(SIGPIPE, SIG_DFL);
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  close(ends[0]);
  {
    const End_signals taken;
    errno = 0;
    EXPECT_EQ(write(ends[1], "a line", 6), -1);
    EXPECT_EQ(errno, EPIPE);
    EXPECT_FALSE(end_signal_received());
  }
  EXPECT_EQ(handler_of(SIGPIPE), SIG_DFL) << "put back";
  close(ends[1]);
}

// What a forked process finds: its death signal, and which end signals are at their default.
struct Forked_facts {
  int death_signal = -1;
  bool by_default[3] = {};
};

// Forks a process that writes its facts to `out` and then waits for a signal (for 10 s at most,
// so that no test waits for ever). Returns its id.
pid_t fork_waiting_process(int out) {
  const pid_t pid = fork();
  if (pid == 0) {
    Forked_facts facts;
    prctl(PR_GET_PDEATHSIG, &facts.death_signal);
    for (int k = 0; k < 3; ++k) {
      facts.by_default[k] = handler_of(end_signal_numbers[k]) == SIG_DFL;
    }
    if (write(out, &facts, sizeof facts) != sizeof facts) {
      _exit(2);
    }
    alarm(10);
    pause();
    _exit(0);
  }
  return pid;
}

Forked_facts read_facts(int in) {
  Forked_facts facts;
  EXPECT_EQ(read(in, &facts, sizeof facts), static_cast<ssize_t>(sizeof facts));
  return facts;
}

// How a process ended: "killed by SIGKILL", "exit 1", ...
std::string end_of(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    return std::string("killed by ") + sigabbrev_np(WTERMSIG(status));
  }
  return "exit " + std::to_string(WEXITSTATUS(status));
}

class Box_process_watch_test : public ::testing::Test {
 protected:
  Box_process_watch_test() { EXPECT_EQ(pipe2(pipe_, O_CLOEXEC), 0); }
  ~Box_process_watch_test() override {
    close(pipe_[0]);
    close(pipe_[1]);
  }

  const Default_dispositions from_a_terminal_;
  const End_signals taken_;
  int pipe_[2] = {-1, -1};
};

// As SDL forks its X11 box and waits for it: the process ends with the game, takes the signals
// at their defaults, and a signal to the game ends it, so that the game's wait for it ends.
TEST_F(Box_process_watch_test, ABoxsProcessEndsWithTheGameAndAtAnEndSignal) {
  const Box_process_watch watch;
  const pid_t box = fork_waiting_process(pipe_[1]);
  ASSERT_GT(box, 0);
  const Forked_facts facts = read_facts(pipe_[0]);
  EXPECT_EQ(facts.death_signal, SIGKILL) << "it dies when the game dies";
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(facts.by_default[k]) << strsignal(end_signal_numbers[k]);
  }
  raise(SIGTERM);
  EXPECT_EQ(end_of(box), "killed by KILL");
  EXPECT_TRUE(end_signal_received());

  // Another box after the signal (SDL tries another kind of box when the first fails) ends as it
  // starts: before its own code runs.
  const pid_t late = fork_waiting_process(pipe_[1]);
  ASSERT_GT(late, 0);
  EXPECT_EQ(end_of(late), "exit 1");
  fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
  char byte = 0;
  EXPECT_EQ(read(pipe_[0], &byte, 1), -1) << "it wrote nothing";
}

TEST_F(Box_process_watch_test, WithoutABoxTheGamesForksAreLeftAlone) {
  { const Box_process_watch gone; }
  const pid_t other = fork_waiting_process(pipe_[1]);
  ASSERT_GT(other, 0);
  const Forked_facts facts = read_facts(pipe_[0]);
  EXPECT_EQ(facts.death_signal, 0);
  EXPECT_FALSE(facts.by_default[0]) << "the game's own handler, as fork() gives it";
  kill(other, SIGKILL);
  EXPECT_EQ(end_of(other), "killed by KILL");
}

}  // namespace
