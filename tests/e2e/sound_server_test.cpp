// The game's sound through a real sound server (PulseAudio, private to the test), recorded as
// the server plays it: the busiest flight of each mission under -1 dB and never clipped, and a
// server that goes away during a flight, or comes only after the game has started, played on as
// soon as it is there.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e/game_window.h"
#include "e2e/sound_server.h"
#include "replay/replay_file.h"
#include "support/play_folder.h"
#include "support/test_audio.h"
#include "support/x_session.h"
#include "support/x_suite.h"

namespace {

// A committed replay made to play at game speed 10, the quickest: a whole mission in some
// seventeen seconds, and its effects four times as close together as at the speed it was flown,
// which is as busy as the game's sound gets.
std::string at_top_speed(const std::string& name, const Play_folder& folder) {
  Replay replay;
  std::string why;
  if (!read_replay_file(std::string(VELMO_REPLAYS) + "/" + name, replay, why)) {
    ADD_FAILURE() << name << ": " << why;
    return "";
  }
  replay.game_speed = 10;
  folder.write(name, encode_replay(replay));
  return folder.path() + "/" + name;
}

// Whether a sample of `recording` from the last time asked on passes a twentieth of full scale:
// something is heard.
class Heard {
 public:
  explicit Heard(const Recording& recording) : recording_(recording) {}
  bool operator()() {
    const std::vector<int16_t>& samples = recording_.samples();
    for (; from_ < samples.size(); ++from_) {
      if (std::abs(static_cast<int>(samples[from_])) > 32768 / 20) {
        return true;
      }
    }
    return false;
  }

 private:
  const Recording& recording_;
  size_t from_ = 0;
};

constexpr double flight_seconds = 120;  // the deadline for a flight of seventeen seconds or so
constexpr double change_seconds = 30;   // for something the game does within a few seconds

class Sound_server_test : public X_suite {
 protected:
  void SetUp() override {
    X_suite::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    ASSERT_TRUE(server_.running())
        << "pulseaudio did not start (scripts/setup.sh tests installs it)";
    link_game_sounds();
  }

  // Starts the replay in the window, playing on the test's server (or looking for it).
  bool start_replay(const std::string& replay) {
    game_ = std::make_unique<Game_window>(*x, folder_.path());
    std::vector<std::string> environment = server_.client_environment();
    environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    const bool up = game_->start({VELMO_GAME, "--replay", replay}, environment, folder_.path(),
                                 output_.writing_end());
    output_.close_writing_end();
    return up;
  }

  // Whether the game has said `line` (the start of a line of its stderr).
  std::function<bool()> said(const std::string& line) {
    return [this, line] { return output_.text().find(line) != std::string::npos; };
  }

  // Listens to the end of the flight; the game's exit status (timed_out past the deadline).
  int to_the_end(Recording* recording) {
    bool ended = false;
    listen_until(
        recording, output_, game_->pid(), [] { return false; }, flight_seconds, &ended);
    return game_->wait_exit(ended ? 10 : 0);
  }

  Play_folder folder_;
  Sound_server server_{folder_.path() + "/sound"};
  Game_output output_;
  // Declared last, so that the game is ended before the server and the folder go.
  std::unique_ptr<Game_window> game_;
};

void print(const char* what, const Loudness& heard, size_t samples) {
  std::printf(
      "%s: %.1f s, peak %.4f (%.2f dB), %ld samples at full scale, %ld over -1 dB, RMS %.2f dB\n",
      what, static_cast<double>(samples) / 2 / Recording::rate, heard.peak,
      20 * std::log10(heard.peak), heard.full_scale, heard.over_ceiling,
      20 * std::log10(heard.rms));
}

struct Busy_flight {
  const char* replay;
};

void PrintTo(const Busy_flight& row, std::ostream* out) {
  *out << row.replay;
}

class Sound_server_flight_test : public Sound_server_test,
                                 public ::testing::WithParamInterface<Busy_flight> {};

TEST_P(Sound_server_flight_test, PeaksUnderMinusOneDecibelAndNeverClips) {
  const std::string replay = at_top_speed(GetParam().replay, folder_);
  ASSERT_FALSE(replay.empty());
  Recording recording(server_);
  ASSERT_TRUE(recording.ok());
  ASSERT_TRUE(start_replay(replay)) << "no window of the game's appeared";
  EXPECT_EQ(to_the_end(&recording), 0) << output_.text();
  recording.stop();
  const Loudness heard = measure(recording.samples());
  print(GetParam().replay, heard, recording.samples().size());
  ASSERT_GT(recording.samples().size(), 2u * Recording::rate * 12) << "the whole flight";
  EXPECT_GT(heard.peak, 0.7) << "the flight was heard, loud";
  EXPECT_GT(heard.rms, 0.05);
  EXPECT_LE(20 * std::log10(heard.peak), -1.0);
  EXPECT_EQ(heard.full_scale, 0) << "clipped samples";
  EXPECT_EQ(heard.over_ceiling, 0);
  EXPECT_EQ(output_.text().find("velmo: no sound device"), std::string::npos) << output_.text();
}

INSTANTIATE_TEST_SUITE_P(Missions, Sound_server_flight_test,
                         ::testing::Values(Busy_flight{"base_completed.vrp"},
                                           Busy_flight{"isles_completed_medal.vrp"}));

TEST_F(Sound_server_test, AServerThatGoesAwayDuringAFlightIsPlayedOnOnceItIsBack) {
  const std::string replay = at_top_speed("isles_completed_medal.vrp", folder_);
  auto recording = std::make_unique<Recording>(server_);
  ASSERT_TRUE(start_replay(replay)) << "no window of the game's appeared";
  Heard first(*recording);
  bool ended = false;
  ASSERT_TRUE(listen_until(recording.get(), output_, game_->pid(), first, change_seconds, &ended));
  ASSERT_FALSE(ended) << output_.text();

  recording.reset();
  server_.stop();
  ASSERT_TRUE(listen_until(nullptr, output_, game_->pid(),
                           said("velmo: the sound device went away"), change_seconds, &ended));
  ASSERT_FALSE(ended) << output_.text();
  ASSERT_TRUE(server_.start());
  recording = std::make_unique<Recording>(server_);
  Heard again(*recording);
  ASSERT_TRUE(listen_until(recording.get(), output_, game_->pid(), again, change_seconds, &ended))
      << "nothing heard from the server started again; the game said: " << output_.text();
  ASSERT_FALSE(ended) << output_.text();

  EXPECT_EQ(to_the_end(recording.get()), 0) << "the flight went on as recorded: " << output_.text();
  recording->stop();
  const Loudness heard = measure(recording->samples());
  print("after the server came back", heard, recording->samples().size());
  EXPECT_EQ(heard.full_scale, 0);
  EXPECT_NE(output_.text().find("velmo: a sound device is there now"), std::string::npos)
      << output_.text();
}

TEST_F(Sound_server_test, AServerStartedAfterTheGameIsPlayedOn) {
  server_.stop();
  const std::string replay = at_top_speed("base_completed.vrp", folder_);
  ASSERT_TRUE(start_replay(replay)) << "no window of the game's appeared";
  bool ended = false;
  ASSERT_TRUE(listen_until(nullptr, output_, game_->pid(),
                           said("velmo: no sound device could be opened"), change_seconds, &ended))
      << output_.text();
  ASSERT_FALSE(ended);
  ASSERT_TRUE(server_.start());
  Recording recording(server_);
  Heard heard(recording);
  ASSERT_TRUE(listen_until(&recording, output_, game_->pid(), heard, change_seconds, &ended))
      << "nothing heard from the server started late; the game said: " << output_.text();
  ASSERT_FALSE(ended) << output_.text();
  EXPECT_EQ(to_the_end(&recording), 0) << output_.text();
}

}  // namespace
