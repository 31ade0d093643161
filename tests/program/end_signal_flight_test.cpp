// SIGTERM, SIGINT and SIGHUP in the middle of a flight: the game ends as when its window is
// closed then, and writes the same files.

#include <allegro.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "base/game_state.h"
#include "base/random.h"
#include "missions/flight.h"
#include "platform/ground/end_signals.h"
#include "profiles/high_scores.h"
#include "program/startup.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"
#include "support/game_test.h"

namespace fs = std::filesystem;

namespace {

// The tick of the flight in whose end the signal comes, or the window is closed.
constexpr int ending_tick = 100;

struct Written {
  int status = -1;
  std::string profile;
  std::string table;
  std::string replay;
};

class End_signal_flight_test : public Game_test {
 protected:
  // A whole game from start-up, with the game's signals taken: profile 1, START GAME, THE BASE,
  // and `end` called at the end of the flight's tick `ending_tick`. Nothing after that: the
  // game must end by itself. Returns its exit status and the files it wrote.
  Written play(const std::function<void(Virtual_keyboard&)>& end) {
    reset_game_state();
    restart_random();
    folder.write("data/1.kro", "ACE\n700\n0\n2");
    folder.remove(high_scores_file);
    std::error_code error;
    fs::remove_all(fs::path(folder.path()) / replays_folder, error);

    Virtual_keyboard game_keys;
    game_keys.press(KEY_1, 300).wait_until(1000).press(KEY_3, 100).wait(200).press(KEY_1, 100);
    set_input_clock(&game_keys);
    int ticks = 0;
    Flight_watch watch;
    watch.after_tick = [&](const Battle&) {
      if (++ticks == ending_tick) {
        end(game_keys);
      }
    };
    add_flight_watch(&watch);
    Written written;
    {
      const End_signals taken;
      written.status = run_game();
    }
    remove_flight_watch(&watch);
    set_input_clock(&keys);

    written.profile = folder.read("data/1.kro");
    written.table = folder.read(high_scores_file);
    for (const auto& entry : fs::directory_iterator(fs::path(folder.path()) / replays_folder)) {
      EXPECT_TRUE(written.replay.empty()) << "one replay";
      written.replay =
          folder.read(std::string(replays_folder) + "/" + entry.path().filename().string());
    }
    return written;
  }
};

TEST_F(End_signal_flight_test, EachEndsTheGameAsClosingTheWindowDoesAndWritesTheSameFiles) {
  const Written closed =
      play([](Virtual_keyboard& keys) { keys.wait_until(keys.now()).close_window(); });
  EXPECT_EQ(closed.status, 0);
  EXPECT_EQ(closed.profile, "ACE\n700\n0\n2");
  EXPECT_EQ(closed.table.substr(0, 8), "ACE\n700\n");
  Replay replay;
  std::string why;
  ASSERT_TRUE(decode_replay(closed.replay, replay, why)) << why;
  EXPECT_EQ(replay.outcome.end, Replay_end::abandoned);
  EXPECT_EQ(replay.outcome.ticks, static_cast<uint32_t>(ending_tick + 1))
      << "the next tick sees it";

  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(number));
    const Written signalled = play([number](Virtual_keyboard& keys) {
      struct sigaction now {};
      sigaction(number, nullptr, &now);
      if (now.sa_handler == SIG_DFL || now.sa_handler == SIG_IGN) {
        ADD_FAILURE() << "not taken: it would end the game unsaved";
        keys.wait_until(keys.now()).close_window();
        return;
      }
      raise(number);
    });
    EXPECT_EQ(signalled.status, closed.status);
    EXPECT_EQ(signalled.profile, closed.profile);
    EXPECT_EQ(signalled.table, closed.table);
    EXPECT_TRUE(signalled.replay == closed.replay) << "the same replay, byte for byte";
  }
}

}  // namespace
