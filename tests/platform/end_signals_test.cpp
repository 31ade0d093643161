#include "platform/end_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace {

constexpr int end_signal_numbers[] = {SIGTERM, SIGINT, SIGHUP};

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
  for (const int number : end_signal_numbers) {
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

}  // namespace
