// Which piece of music plays where, heard through the music's seam: no sound device is needed.

#include <allegro.h>

#include <vector>

#include "base/game_state.h"
#include "base/random.h"
#include "missions/level_1.h"
#include "platform/sound/music.h"
#include "program/startup.h"
#include "support/flight_test.h"

namespace {

struct Heard {
  Music_change::Kind kind;
  Music piece;
  bool operator==(const Heard& other) const { return kind == other.kind && piece == other.piece; }
};

// GoogleTest finds this by its name and the argument's type, and uses it to print a failed
// comparison in words. The tables are indexed by the enums' values, so they must keep the enums'
// order and grow with them.
void PrintTo(const Heard& heard, std::ostream* out) {
  static const char* const kinds[] = {"play", "fade", "lower", "raise"};
  static const char* const pieces[] = {"none", "menu", "base", "isles"};
  *out << kinds[heard.kind] << " " << pieces[static_cast<int>(heard.piece)];
}

constexpr Music_change::Kind play = Music_change::play;
constexpr Music_change::Kind fade = Music_change::fade;
constexpr Music_change::Kind lower = Music_change::lower;
constexpr Music_change::Kind raise = Music_change::raise;

// Records each change of music together with the tick count at that moment, so tests can compare
// both the sequence and its timing.
class Music_cues_test : public Flight_test {
 protected:
  Music_cues_test() {
    restart_random();
    // Whatever an earlier run left playing.
    stop_music();
    // Set only after the music is stopped, so that this stop is not the first entry in the list.
    listen_to_music(&listener_);
  }
  // The listener is a member and is registered by address, so it is unhooked before the members
  // are destroyed.
  ~Music_cues_test() override { listen_to_music(nullptr); }

  std::vector<Heard> heard;
  // The tick of each change (0: before the first tick of a flight).
  std::vector<int> ticks;

 private:
  // Both lists grow together: ticks[i] belongs to heard[i].
  std::function<void(Music_change)> listener_ = [this](Music_change change) {
    heard.push_back({change.kind, change.piece});
    ticks.push_back(log.ticks);
  };
};

TEST_F(Music_cues_test, MenuThenTheMissionsPieceWhichFadesWithTheScoreScreenThenTheMenuAgain) {
  pilot = true;
  EXPECT_EQ(fly_from_the_menu(KEY_1), 0);
  ASSERT_EQ(log.end, Flight_end::completed);
  EXPECT_EQ(
      heard,
      (std::vector<Heard>{
          {play, Music::menu}, {play, Music::base}, {fade, Music::base}, {play, Music::menu}}));
  ASSERT_EQ(ticks.size(), 4u);
  // While a tick runs, log.ticks still holds the one before it, hence the 1 added: a fade noted at
  // 3098 belongs to a score screen in tick 3099.
  EXPECT_EQ(ticks[2] + 1, log.score_screens.at(0)) << "with the score screen's effect";
}

TEST_F(Music_cues_test, IslesHasItsOwnPieceAndTheMedalScreenChangesNothing) {
  folder.write("data/1.kro", "ACE\n800\n0\n1");
  pilot = true;
  EXPECT_EQ(fly_from_the_menu(KEY_2), 0);
  ASSERT_EQ(log.medal_screens.size(), 1u);
  EXPECT_EQ(
      heard,
      (std::vector<Heard>{
          {play, Music::menu}, {play, Music::isles}, {fade, Music::isles}, {play, Music::menu}}));
}

// N gives a raise after the lower. Y gives none: the piece fades straight from its lowered state.
// The level is started directly, so no menu music frames the list.
TEST_F(Music_cues_test, ThePromptLowersThePieceAndAnAbandonedFlightFadesIt) {
  keys.wait_until(1000).press(KEY_ESC, 50).wait(500).press(KEY_N, 100);
  keys.wait_until(3000).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  Player player;
  start_level_1(player, ptr);
  EXPECT_EQ(heard, (std::vector<Heard>{{play, Music::base},
                                       {lower, Music::base},
                                       {raise, Music::base},
                                       {lower, Music::base},
                                       {fade, Music::base}}));
}

TEST_F(Music_cues_test, AFailedFlightFadesItsPieceAtItsEnd) {
  // No keys are scripted and no pilot is set, so the fighter is left to be shot down.
  Player player;
  start_level_1(player, ptr);
  ASSERT_EQ(log.end, Flight_end::failed);
  EXPECT_EQ(heard, (std::vector<Heard>{{play, Music::base}, {fade, Music::base}}));
  EXPECT_EQ(ticks.back(), log.ticks) << "when the countdown ran out";
}

}  // namespace
