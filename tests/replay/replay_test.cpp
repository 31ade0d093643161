/*
 * Flies missions under a scripted key clock so that replays land in the play folder, then reads,
 * alters and plays them back, comparing the status, the text told and what lies on disk. The
 * flights take their keys from `keys`; playback takes them from the replay, so the input clock is
 * detached before it and put back after. Playback answers 0 when the flight matches or the viewer
 * leaves early, 1 when something differs, and 2 when the replay cannot be read or frames cannot be
 * written.
 */
#include <allegro.h>
#include <loadpng.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/random.h"
#include "missions/level_1.h"
#include "missions/level_2.h"
#include "platform/sound/sound.h"
#include "program/replay_command.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"

#include "support/flight_test.h"
#include "support/png_opacity.h"
#include "support/write_limit.h"

namespace fs = std::filesystem;

namespace {

// The fixture adds helpers for replay files to the flight tests. Tests that call play_replay or
// run_replay themselves, not through play_headless, must detach and restore the input clock on
// their own.
class Replay_test : public Flight_test {
 protected:
  // Starts the count of random draws at zero for each test; the recorded count of exactly 1 in the
  // first test depends on it.
  Replay_test() { restart_random(); }

  // The replays in the play folder, oldest first.
  std::vector<std::string> replays() const {
    std::vector<std::string> names;
    // With an error code, a folder that does not exist gives an empty list instead of an
    // exception, so tests may ask before any replay was written.
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator(fs::path(folder.path()) / replays_folder, error)) {
      names.push_back(entry.path().filename().string());
    }
    // A folder is listed in no particular order. The names begin with their stamp, so sorting by
    // name is sorting by the date in the name, which need not be the time the file was written.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string only_replay() const {
    const std::vector<std::string> names = replays();
    // Both no replay and more than one give an empty path, so a test that checks for an empty path
    // catches either case.
    return names.size() == 1 ? std::string(replays_folder) + "/" + names[0] : "";
  }
  static Replay read(const std::string& path) {
    Replay replay;
    std::string why;
    // An EXPECT, since an ASSERT cannot stand in a function that returns a value: after a failed
    // reading the test goes on with whatever `replay` then holds.
    EXPECT_TRUE(read_replay_file(path, replay, why)) << why;
    return replay;
  }
  static void write(const std::string& path, const Replay& replay) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be played back at once. encode_replay makes the check sum anew, so a changed replay
    // is read as undamaged and fails by its content.
    std::ofstream(path, std::ios::binary) << encode_replay(replay);
  }
  int play_headless(const std::string& path) {
    // The scripted clock goes back in place before returning, so a test can fly or play back again
    // afterwards.
    set_input_clock(nullptr);
    Replay_options options;
    options.headless = true;
    const int status = play_replay(path, options);
    set_input_clock(&keys);
    return status;
  }

  // Dates the file at `path` (in the play folder) as written `ago` before now.
  void written_ago(const std::string& path, std::chrono::hours ago) const {
    const fs::path file = fs::path(folder.path()) / path;
    fs::last_write_time(file, fs::file_time_type::clock::now() - ago);
  }

  // A replay left by another run, named as written at `stamp` ("2025-01-01_10-00-00") and, where
  // `ago` is given, dated that long before now.
  std::string other_replay(const std::string& stamp, std::chrono::hours ago = {}) {
    // Does nothing when the folder is already there, so this can be called in a loop before any
    // flight has made it.
    fs::create_directories(fs::path(folder.path()) / replays_folder);
    const std::string name = std::string(replays_folder) + "/" + stamp + "_p1_m1.vrp";
    // The content is no replay at all, so the tests of which files are kept rest on names and file
    // times, not on what is inside.
    folder.write(name, "another run's");
    // Zero hours leaves the file dated as it was just written, which is now.
    if (ago.count() != 0) {
      written_ago(name, ago);
    }
    return name;
  }
  // The stamp of a replay whose name carries a date far ahead (a clock set wrong, copied from
  // elsewhere).
  static std::string from_the_future(int k) {
    char stamp[32];
    // `k` fills the seconds, so up to 59 it gives a real time of day, and names made with a larger
    // `k` sort later.
    std::snprintf(stamp, sizeof stamp, "2099-01-01_00-00-%02d", k);
    return stamp;
  }

  Player player;
};

TEST_F(Replay_test, FlightIsRecordedAndPlaysBackWithEveryCheckMatching) {
  // Pauses answered N, then Y; the pilot flies in between.
  pilot = true;
  // The whole script is laid down before the flight starts: a pause answered N at about 2000,
  // which flies on, and one answered Y at about 9000, which abandons the flight.
  keys.wait_until(2000).press(KEY_ESC, 50).wait(500).press(KEY_N, 100);
  keys.wait_until(9000).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  difficulty = 2;
  delay = 15;
  player.slot = 3;
  player.fill_scores(0, 4000);
  player.fill_scores(1, 300);
  game_rand();  // a draw before the flight, as the menu's first flight after another would have
  fly_recorded(2, start_level_2, player, ptr);

  const std::string path = only_replay();
  ASSERT_FALSE(path.empty()) << "one replay written";
  // The name carries the player's slot and the mission: slot 3 and mission 2 give _p3_m2.
  EXPECT_NE(path.find("_p3_m2.vrp"), std::string::npos) << path;
  const Replay replay = read(path);
  EXPECT_EQ(replay.mission, 2);
  EXPECT_EQ(replay.difficulty, 2);
  EXPECT_EQ(replay.game_speed, 8);
  EXPECT_EQ(replay.random_draws, 1u);
  EXPECT_EQ(replay.scores[0], 4000);
  EXPECT_EQ(replay.scores[1], 300);
  EXPECT_EQ(replay.outcome.end, Replay_end::abandoned);
  // The flight is abandoned in the tick after the last one the log counted, hence one more. The
  // answer Y below carries that same tick.
  EXPECT_EQ(replay.outcome.ticks, static_cast<uint32_t>(log.ticks + 1));
  // One check value for each full 100 ticks, the division dropping the rest: 250 logged ticks give
  // two, for ticks 100 and 200.
  EXPECT_EQ(replay.checks.size(), static_cast<size_t>(log.ticks / 100));
  ASSERT_EQ(replay.events.size(), 2u);
  EXPECT_EQ(replay.events[0].kind, Replay_event_kind::answered_no);
  EXPECT_EQ(replay.events[1].kind, Replay_event_kind::answered_yes);
  EXPECT_EQ(replay.events[1].tick, replay.outcome.ticks);
  EXPECT_LT(replay.runs.size(), static_cast<size_t>(log.ticks)) << "runs of unchanged ticks";

  // Played back anywhere: the game state as a fresh program's, the files untouched.
  reset_game_state();
  restart_random();
  // Five draws leave the generator somewhere other than the one draw the recording began after, so
  // the checks match only if playback brings it back to the recorded count itself.
  for (int i = 0; i < 5; ++i) {
    game_rand();
  }
  // Starts as true so that the expectation below also fails if `on_end` is never called during
  // playback.
  bool sound_in_flight = true;
  on_end = [&sound_in_flight] { sound_in_flight = sound_device_started(); };
  testing::internal::CaptureStdout();
  EXPECT_EQ(play_headless(path), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("every check matches"), std::string::npos);
  EXPECT_FALSE(sound_in_flight) << "without a display there is no one to hear it";
  EXPECT_EQ(replays().size(), 1u) << "a replay records no replay";
  // The flight was flown for slot 3; playing it back must not leave a player file for that slot.
  EXPECT_FALSE(folder.exists("data/3.kro"));
}

TEST_F(Replay_test, EveryFlightFromTheMenuIsRecordedAndAMissionThatCannotStartIsNot) {
  // How long the menu takes is not known beforehand, so the keys are laid down from within the
  // flight, counted from the clock's present time. Testing for tick 10 exactly lays them down
  // once.
  on_tick = [this](const Battle&) {
    if (log.ticks == 10) {
      keys.wait_until(keys.now()).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
    }
  };
  EXPECT_EQ(fly_from_the_menu(KEY_1), 0);
  EXPECT_FALSE(only_replay().empty());

  // Without this picture mission 1 cannot start, so the count of replays must stay at the one from
  // the menu flight.
  folder.remove("data/terrain.bmp");
  testing::internal::CaptureStderr();
  fly_recorded(1, start_level_1, player, ptr);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(replays().size(), 1u) << "no replay of a flight that never began";
}

TEST_F(Replay_test, ReplayThatNoLongerMatchesNamesTheTickAndWhatDiffered) {
  keys.wait_until(5000).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  fly_recorded(1, start_level_1, player, ptr);
  const std::string path = only_replay();
  ASSERT_FALSE(path.empty());
  const Replay recorded = read(path);
  // The changes below reach into checks[0] and checks[1], so fewer than two would read past the
  // end.
  ASSERT_GE(recorded.checks.size(), 2u);

  struct Change {
    const char* what;
    void (*change)(Replay&);
    const char* told;
  };
  // Check value k belongs to tick (k + 1) * 100, so a change to checks[1] is told at tick 200.
  // Changes to the outcome pass all the check values and show at the end, in tick 251: 250 full
  // ticks and the one in which the flight was abandoned.
  const Change changes[] = {
      {"a check value", [](Replay& r) { r.checks[1].points += 1; }, "tick 200: the points is"},
      {"an energy", [](Replay& r) { r.checks[0].energy -= 25; }, "tick 100: the fighter's energy"},
      {"a key held longer",
       [](Replay& r) {
         // Takes 40 ticks from the first run and puts 40 ticks of left before it, so the total
         // stays the same and later runs keep their ticks. The first run must hold at least 40.
         // The fighter strays from the start, but this is told at tick 100, the first check.
         r.runs.front().ticks -= 40;
         r.runs.insert(r.runs.begin(), {40, replay_left});
       },
       "tick 100: the fighter is at"},
      {"the outcome", [](Replay& r) { r.outcome.points += 1; }, "the outcome is"},
      {"another end", [](Replay& r) { r.outcome.end = Replay_end::failed; },
       "the flight ended abandoned in tick 251, recorded failed in tick 251"},
      {"check values missing", [](Replay& r) { r.checks.resize(1); },
       "tick 200: the replay has no check value for this tick (it holds 1 of the 2"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that one change does not carry over into the next.
    Replay changed = recorded;
    c.change(changed);
    write("changed.vrp", changed);
    testing::internal::CaptureStderr();
    EXPECT_EQ(play_headless("changed.vrp"), 1);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
  }
  EXPECT_EQ(play_headless(path), 0) << "the recorded one still matches";
}

// What the flight flown again came to, beside the verdict: the world table ranks this, never
// what the file claims. The committed completed flight of THE BASE, as sent and changed.
TEST_F(Replay_test, TheResultTellsWhatTheFlightCameToAndTheFirstTickThatDiffers) {
  // The path starts from the source folder, since the tests run inside the play folder, where this
  // replay does not lie.
  const Replay recorded = read(std::string(VELMO_SOURCE_DIR) + "/tests/replays/base_completed.vrp");
  ASSERT_EQ(recorded.outcome.end, Replay_end::completed);
  ASSERT_GE(recorded.checks.size(), 3u);
  // The ASSERTs stand above this line on purpose of order: one that returned below it would skip
  // putting the clock back at the end of the test.
  set_input_clock(nullptr);
  Replay_options headless;
  headless.headless = true;
  const struct {
    const char* what;
    void (*change)(Replay&);
    int status;
    uint32_t first_mismatch_tick;  // 0: the outcome's tick
  } cases[] = {
      {"as recorded", [](Replay&) {}, 0, 0},
      {"a forged score", [](Replay& r) { r.outcome.score += 1000; }, 1, 0},
      {"a forged check value", [](Replay& r) { r.checks[2].points += 1; }, 1, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Replay changed = recorded;
    c.change(changed);
    // Each case begins with the draw count at zero, not where the flight of the case before left
    // it.
    restart_random();
    const Replay_result result = run_replay(changed, headless);
    EXPECT_EQ(result.status, c.status) << result.message;
    if (c.status == 0) {
      EXPECT_EQ(result.first_mismatch_tick, 0u);
    } else {
      // A zero in the table stands for the tick of the outcome; the forged check value is
      // checks[2], so it differs at tick 300.
      const uint32_t tick =
          c.first_mismatch_tick != 0 ? c.first_mismatch_tick : recorded.outcome.ticks;
      EXPECT_EQ(result.first_mismatch_tick, tick);
      // rfind from position 0 finds the text only at the very start, so the message must open with
      // the tick.
      EXPECT_EQ(result.message.rfind("tick " + std::to_string(tick) + ": ", 0), 0u)
          << result.message;
    }
    // The cases with zero fly to the end, the forged score included, since a false outcome shows
    // only there. The values are compared with `recorded`, not `changed`, so a result that
    // repeated the 1000 points added to the claim would fail.
    if (c.first_mismatch_tick == 0) {
      EXPECT_EQ(result.flown.end, Replay_end::completed);
      EXPECT_EQ(result.flown.ticks, recorded.outcome.ticks);
      EXPECT_EQ(result.flown.points, recorded.outcome.points);
      EXPECT_EQ(result.flown.energy, recorded.outcome.energy);
      EXPECT_EQ(result.flown.score, recorded.outcome.score) << "the score flown, not the claim";
    } else {
      EXPECT_NE(result.flown.end, Replay_end::completed) << "stopped at the mismatch";
      // One tick of leeway: a mismatch at 300 may leave the count at 300 or 301, but the flight
      // may not go on.
      EXPECT_LE(result.flown.ticks, c.first_mismatch_tick + 1);
    }
  }
  set_input_clock(&keys);
}

TEST_F(Replay_test, UnreadableOrDamagedReplaysAreToldApart) {
  keys.wait_until(500).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  fly_recorded(1, start_level_1, player, ptr);
  std::string bytes;
  {
    std::ifstream file(only_replay(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  std::string flipped = bytes;
  // Flips a single bit in the middle and keeps the length, so this case cannot be caught by the
  // size of the file.
  flipped[flipped.size() / 2] ^= 0x10;
  std::string newer = bytes;
  // The byte at 8 holds the format. The check sum no longer fits either, yet the format must be
  // told, not damage, so the format has to be looked at first.
  newer[8] = 9;
  // Counts of random draws that no game reaches, with a check sum that matches: drawing them
  // again would hold playback for hours.
  Replay too_many = read(only_replay());
  too_many.random_draws = UINT64_MAX;
  Replay a_billion = too_many;
  a_billion.random_draws = 1000000000;
  const struct {
    const char* what;
    std::string bytes;
    const char* told;
  } cases[] = {
      {"empty", "", "not a velmo replay"},
      {"another kind of file", "BM\x36\x00\x00\x00 a picture", "not a velmo replay"},
      {"cut short", bytes.substr(0, bytes.size() - 9), "damaged"},
      {"one bit changed", flipped, "damaged"},
      {"a newer format", newer, "format 9"},
      {"2^64 - 1 random draws", encode_replay(too_many), "more than a game ever draws"},
      {"a billion random draws", encode_replay(a_billion), "more than a game ever draws"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("bad.vrp", c.bytes);
    testing::internal::CaptureStderr();
    EXPECT_EQ(play_headless("bad.vrp"), 2);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
  }
  // One capture spans the three calls below; of the text, just the line about the FIFO is looked
  // for.
  testing::internal::CaptureStderr();
  EXPECT_EQ(play_headless("no such file.vrp"), 2);
  EXPECT_EQ(play_headless("data"), 2) << "a folder";
  // A FIFO would hold the reading for ever.
  ASSERT_EQ(mkfifo("waiting.vrp", 0600), 0);
  EXPECT_EQ(play_headless("waiting.vrp"), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("waiting.vrp: it is not a file"),
            std::string::npos);
}

TEST_F(Replay_test, ViewerCanLeaveWhileTheRandomNumbersAreDrawnAgain) {
  keys.press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  fly_recorded(1, start_level_1, player, ptr);
  Replay long_before = read(only_replay());
  // Large enough to be interrupted, yet small enough to be accepted: a billion is refused as more
  // than a game draws.
  long_before.random_draws = 5000000;
  set_input_clock(nullptr);
  // With the scripted clock detached, the key is held by setting Allegro's own key table. It is
  // global, so it must be released again before the next test.
  key[KEY_ESC] = 1;
  Replay_options in_the_window;
  const Replay_result result = run_replay(long_before, in_the_window);
  key[KEY_ESC] = 0;
  set_input_clock(&keys);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.message, "left before the flight");
  // Fewer than 2 of the 5 million draws may have been made, so ESC has to be looked at during the
  // drawing and not just after it.
  EXPECT_LT(random_draws(), 2000000u) << "left long before all were drawn";
}

TEST_F(Replay_test, FramesAreWrittenEveryNthTick) {
  keys.wait_until(3000).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  fly_recorded(1, start_level_1, player, ptr);
  // Taken before playback, which flies the mission once more under the same fixture.
  const int ticks = log.ticks;
  set_input_clock(nullptr);
  Replay_options options;
  options.headless = true;
  options.frames = "frames";
  options.every = 50;
  testing::internal::CaptureStdout();
  EXPECT_EQ(play_replay(only_replay(), options), 0);
  testing::internal::GetCapturedStdout();
  set_input_clock(&keys);
  std::vector<std::string> frames;
  for (const auto& entry : fs::directory_iterator(fs::path(folder.path()) / "frames")) {
    frames.push_back(entry.path().filename().string());
  }
  std::sort(frames.begin(), frames.end());
  // A frame for each full 50 ticks, the rest dropped: 149 ticks would give two, for ticks 50 and
  // 100. The listing is sorted first so that frames[0] is the earliest.
  ASSERT_EQ(frames.size(), static_cast<size_t>(ticks / 50));
  EXPECT_EQ(frames[0], "frame_000050.png");
  BITMAP* frame = load_png(("frames/" + frames[0]).c_str(), nullptr);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->w, 640);
  EXPECT_EQ(frame->h, 480);
  destroy_bitmap(frame);
  EXPECT_EQ(png_opacity_problem("frames/" + frames[0]), "");
}

TEST_F(Replay_test, FramesThatCannotBeWrittenAreToldWithStatusTwo) {
  keys.wait_until(1000).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  fly_recorded(1, start_level_1, player, ptr);
  const std::string path = only_replay();
  folder.write("a file", "not a folder");
  set_input_clock(nullptr);
  Replay_options options;
  options.headless = true;
  // A file in the folder's place, a folder below a file, and a place under /proc, where no folder
  // can be made whatever the user's rights.
  for (const char* frames : {"a file", "a file/below", "/proc/x"}) {
    SCOPED_TRACE(frames);
    options.frames = frames;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(play_replay(path, options), 2);
    // The folder is tried before the flight, so a long replay is not flown for nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing was flown";
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(std::string("frames cannot be written into ") + frames), std::string::npos)
        << told;
  }
  // A frame that cannot be written during the flight (here a folder has taken its name).
  options.frames = "frames";
  // The folder with the frame's name has something in it, so it cannot be replaced or removed as
  // an empty one could. `every` is left at its default, with which tick 1 is already due a frame.
  fs::create_directories(fs::path(folder.path()) / "frames" / "frame_000001.png" / "in the way");
  testing::internal::CaptureStderr();
  EXPECT_EQ(play_replay(path, options), 2);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("the frame of tick 1 could not be written"), std::string::npos) << told;
  set_input_clock(&keys);
}

TEST_F(Replay_test, OnlyTheFiftyNewestReplaysAreKept) {
  for (int k = 0; k < 52; ++k) {
    char stamp[32];
    // Months of 28 days keep the dates real: k = 0 is 2025-01-01, 27 is 01-28, 28 is 02-01 and 51
    // is 02-24. The file times run the same way, from 100 hours ago to 49, so names and times
    // agree on which is oldest.
    std::snprintf(stamp, sizeof stamp, "2025-%02d-%02d_10-00-00", 1 + k / 28, 1 + k % 28);
    other_replay(stamp, std::chrono::hours(100 - k));
  }
  folder.write(std::string(replays_folder) + "/notes.txt", "mine");
  ASSERT_EQ(replays().size(), 53u);
  keys.press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  fly_recorded(1, start_level_1, player, ptr);
  const std::vector<std::string> kept = replays();
  // 52 replays and the new one make 53, so the three oldest go, 1 to 3 January. The notes neither
  // count towards the 50 nor are removed.
  EXPECT_EQ(kept.size(), 51u) << "50 replays and the file that is not one";
  EXPECT_TRUE(folder.exists(std::string(replays_folder) + "/notes.txt"));
  EXPECT_FALSE(folder.exists(std::string(replays_folder) + "/2025-01-01_10-00-00_p1_m1.vrp"));
  EXPECT_FALSE(folder.exists(std::string(replays_folder) + "/2025-01-02_10-00-00_p1_m1.vrp"));
  EXPECT_FALSE(folder.exists(std::string(replays_folder) + "/2025-01-03_10-00-00_p1_m1.vrp"));
  EXPECT_TRUE(folder.exists(std::string(replays_folder) + "/2025-01-04_10-00-00_p1_m1.vrp"));
}

TEST_F(Replay_test, ReplayJustWrittenIsKeptWhateverNamesTheOthersHave) {
  // Fifty replays fill the limit, dated now and with names that sort after today's. Going by
  // names, the replay just written would count as the oldest and be the one removed.
  for (int k = 0; k < 50; ++k) {
    other_replay(from_the_future(k));
  }
  keys.press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  testing::internal::CaptureStderr();
  fly_recorded(1, start_level_1, player, ptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const std::vector<std::string> kept = replays();
  EXPECT_EQ(kept.size(), 50u);
  const auto today = std::find_if(
      kept.begin(), kept.end(), [](const std::string& name) { return name.rfind("2099", 0) != 0; });
  ASSERT_NE(today, kept.end()) << "the replay of this flight is kept";
  EXPECT_EQ(read(std::string(replays_folder) + "/" + *today).outcome.end, Replay_end::abandoned);
}

// Replays whose names carry a date far ahead (a clock set wrong, copied from elsewhere) are as old
// as the day they were written: each flight's replay stays, and they go first.
TEST_F(Replay_test, TheNewestAreTheReplaysWrittenLastWhateverDatesTheirNamesCarry) {
  for (int k = 0; k < 49; ++k) {
    // The file times run from 100 hours ago for k = 0 to 52 for k = 48, all before the flights
    // below.
    other_replay(from_the_future(k), std::chrono::hours(100 - k));
  }
  // The three flights can end within the same second, so the count of 3 below also needs each
  // replay to get a name of its own.
  for (int flight = 0; flight < 3; ++flight) {
    keys.press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
    fly_recorded(1, start_level_1, player, ptr);
  }
  const std::vector<std::string> kept = replays();
  EXPECT_EQ(kept.size(), 50u);
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                          [](const std::string& name) { return name.rfind("2099", 0) != 0; }),
            3)
      << "the replay of every flight";
  // 49 replays and 3 flights make 52, so the two written longest ago go, k = 0 and 1, and k = 2 is
  // the oldest left.
  for (const char* gone : {"2099-01-01_00-00-00_p1_m1.vrp", "2099-01-01_00-00-01_p1_m1.vrp"}) {
    EXPECT_FALSE(folder.exists(std::string(replays_folder) + "/" + gone)) << gone;
  }
  EXPECT_TRUE(folder.exists(std::string(replays_folder) + "/2099-01-01_00-00-02_p1_m1.vrp"));
}

TEST_F(Replay_test, UnreadableReplaysFolderCostsOnlyTheReplay) {
  // A loop of links where the folder should be: every look into it fails.
  fs::create_symlink("replays", fs::path(folder.path()) / replays_folder);
  folder.write("data/1.kro", "ACE\n700\n0\n1");
  on_tick = [this](const Battle&) {
    if (log.ticks == 100) {
      keys.wait_until(keys.now()).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
    }
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(fly_from_the_menu(KEY_1), 0);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.end, Flight_end::abandoned);
  EXPECT_NE(told.find("the replay of this flight could not be saved to data/replays/"),
            std::string::npos)
      << told;
  // One line of text for the whole failure, however many looks into the folder failed.
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_EQ(folder.read("data/high_scores.kro").rfind("ACE\n700\n", 0), 0u)
      << "the table is written after the replay failed";
  EXPECT_EQ(folder.read("data/1.kro"), "ACE\n700\n0\n1");
}

TEST_F(Replay_test, ReplayThatCannotBeWrittenChangesNothingElse) {
  // A file where the folder should be.
  folder.write(replays_folder, "in the way");
  player.fill_scores(0, 700);
  keys.press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  testing::internal::CaptureStderr();
  fly_recorded(1, start_level_1, player, ptr);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("the replay of this flight could not be saved"), std::string::npos) << told;
  EXPECT_TRUE(log.ended);
  // The score given before the flight is still there: failing to save the replay must not touch
  // the player.
  EXPECT_EQ(player.return_scores()[0], 700);
  EXPECT_EQ(folder.read(replays_folder), "in the way");
}

}  // namespace
