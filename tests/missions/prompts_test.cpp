// The pause prompt, the failure countdown and the score screen of a mission.

#include <allegro.h>

#include <utility>

#include "base/game_state.h"
#include "battle/fighter.h"
#include "missions/mission_failure.h"
#include "missions/mission_score.h"
#include "missions/pause.h"
#include "platform/seam.h"
#include "support/game_test.h"
#include "support/look.h"

namespace {

class Pause_test : public Game_test {
 protected:
  // The tick reads the keyboard, then checks for the pause.
  int tick_pause() {
    // The scripted ESC reaches the key state through this poll, so the check that follows can see
    // it.
    seam_poll_tick();
    return mission::pause();
  }
};

TEST_F(Pause_test, WithoutEscTheTickGoesOnAtOnce) {
  EXPECT_EQ(tick_pause(), 0);
  // Without ESC the pause must cost no time: a single rest here would slow every tick of a flight.
  EXPECT_TRUE(keys.rests().empty());
  EXPECT_EQ(getpixel(screen, 200, 200), makecol(0, 0, 0)) << "nothing drawn";
}

TEST_F(Pause_test, AnswersAndTheirPauses) {
  const struct {
    const char* what;
    std::initializer_list<int> answer;
    int result;
  } cases[] = {
      {"Y abandons", {KEY_Y}, 1},
      {"N flies on", {KEY_N}, 0},
      {"Y wins over N", {KEY_Y, KEY_N}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new keyboard for each case starts the clock, the script and the list of rests from zero.
    // The input clock points at it, so the fixture's own is put back before this one goes out of
    // scope.
    Virtual_keyboard prompt;
    set_input_clock(&prompt);
    // ESC is held from 0 to 100 ms and Q goes down at 500, so the real answer cannot come before
    // 600. A prompt that took Q for an answer would end earlier and fail the check on the time.
    prompt.key_down(KEY_ESC).wait(100).key_up(KEY_ESC).wait(400).press(KEY_Q).wait(100);
    prompt.press_together(c.answer, 100);
    // At 350 ms ESC is up again and no other key has been pressed, so the prompt is certainly
    // still waiting. The outlines are nested one pixel apart: 200 to 204 are drawn, 205 is not.
    look_at(prompt, 350, [this] {
      EXPECT_EQ(getpixel(screen, 200, 200), makecol(0, 0, 200)) << "the outer outline";
      EXPECT_EQ(getpixel(screen, 204, 204), makecol(0, 0, 200)) << "the fifth outline";
      EXPECT_EQ(getpixel(screen, 205, 205), makecol(0, 0, 0)) << "inside the box";
      EXPECT_EQ(getpixel(screen, 440, 280), makecol(0, 0, 200));
      EXPECT_TRUE(shows(250, 240, "PAUSED, QUIT? (Y/N)"));
    });
    EXPECT_EQ(tick_pause(), c.result);
    EXPECT_EQ(prompt.rests(), (std::vector<int>{300, 200}));
    EXPECT_GE(prompt.now(), 600) << "other keys do not answer";
    set_input_clock(&keys);
  }
}

TEST_F(Pause_test, ThePadsStartPausesAndStartOrBAnswersNBackOrAAnswersY) {
  const struct {
    Pad_button answer;
    int result;
  } cases[] = {
      {default_pause_button, 0},
      {pad_b, 0},
      {default_back_button, 1},
      {pad_a, 1},
  };
  // Start is down from 0 to 800 ms, x from 1000 to 1100, and the answer comes at 1200. Start both
  // opens the prompt and answers N, so it must be let go and pressed again before it counts.
  for (const auto& c : cases) {
    SCOPED_TRACE(pad_button_name(c.answer));
    Virtual_keyboard prompt;
    set_input_clock(&prompt);
    // Start held long after the prompt came: not yet an answer.
    prompt.pad_down(default_pause_button).wait(800).pad_up(default_pause_button).wait(200);
    prompt.pad_press(pad_x, 100).wait(100).pad_press(c.answer, 100);
    EXPECT_EQ(tick_pause(), c.result);
    EXPECT_GE(prompt.now(), 1200) << "the held start, and x, answered nothing";
    set_input_clock(&keys);
  }
}

TEST_F(Pause_test, ClosingTheWindowAbandonsTheMission) {
  // No answer key is ever pressed: the closed window alone has to end the wait, with the same
  // result as Y.
  keys.press(KEY_ESC, 100).wait(500).close_window();
  EXPECT_EQ(tick_pause(), 1);
}

TEST(Failure_countdown_test, CountsTicksOnlyOnceTheFighterIsDestroyed) {
  // The countdown lives in a global, and this test has no fixture to reset it.
  reset_game_state();
  Fighter fighter(300, 415);
  // Twice the length of the countdown, so a count that also ran for a living fighter would be
  // noticed.
  for (int tick = 0; tick < 200; ++tick) {
    EXPECT_FALSE(end_level_death(ptr, &fighter));
  }
  EXPECT_EQ(stop, 0);
  fighter.modify_health(-1000);
  for (int tick = 1; tick < 100; ++tick) {
    EXPECT_FALSE(end_level_death(ptr, &fighter)) << tick;
  }
  EXPECT_TRUE(end_level_death(ptr, &fighter)) << "the hundredth tick after destruction";
  EXPECT_EQ(stop, 100);
}

// The first case in full: 10 enemies give 1000, difficulty 3 gives 5000, energy 25 gives 500,
// together 6500. The bonus is not proportional to the difficulty: 1000, 2000, then 5000.
TEST(Mission_score_test, HundredPerEnemyBonusByDifficultyTwentyPerEnergy) {
  const struct {
    int enemies;
    int difficulty;
    int energy;
    Mission_score score;
  } cases[] = {
      {10, 3, 25, {1000, 5000, 500, 6500}},
      {0, 1, 0, {0, 1000, 0, 1000}},  // the smallest score of a completed mission
      {0, 1, 150, {0, 1000, 3000, 4000}},
      {0, 2, 100, {0, 2000, 2000, 4000}},
      {0, 3, 50, {0, 5000, 1000, 6000}},
      {42, 2, 75, {4200, 2000, 1500, 7700}},
  };
  for (const auto& c : cases) {
    const Mission_score score = mission_score(c.enemies, c.difficulty, c.energy);
    EXPECT_EQ(score.enemies, c.score.enemies);
    EXPECT_EQ(score.difficulty_bonus, c.score.difficulty_bonus);
    EXPECT_EQ(score.energy_bonus, c.score.energy_bonus);
    EXPECT_EQ(score.total, c.score.total);
  }
}

class Score_screen_test : public Game_test {
 protected:
  // A fighter that has flown `ticks` ticks and has `energy` left.
  static Fighter flown(int ticks, int energy) {
    Fighter fighter(300, 415);
    for (int tick = 0; tick < ticks; ++tick) {
      fighter.move();
    }
    // Health changes by a difference, not to a value, so the amount passed is the wanted energy
    // minus what is left.
    fighter.modify_health(energy - fighter.return_health());
    return fighter;
  }
  Player player;
};

// The stored scores lie just around the 6500 this flight earns: 6499 is replaced, 6500 and 7000
// stay.
TEST_F(Score_screen_test, ShowsTheFlightsScoreInTheTickOfTheEndAndStoresOnlyABetterOne) {
  const struct {
    const char* what;
    int stored;
    int kept;
  } cases[] = {
      {"first completion", 0, 6500},
      {"a better flight", 6499, 6500},
      {"an equal flight", 6500, 6500},
      {"a worse flight", 7000, 7000},
  };
  difficulty = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Virtual_keyboard panel;
    set_input_clock(&panel);
    player.fill_scores(1, c.stored);
    // One move short of the end: the first call must show nothing, and the move after it brings
    // the tick of the score.
    Fighter fighter = flown(3098, 25);
    end_lev_stats(player, &fighter, 1);
    EXPECT_TRUE(panel.rests().empty()) << "nothing in the tick before";
    fighter.move();
    points = 10;
    // At 600 ms the panel is up and ENTER, due at 1000, has not yet closed it.
    look_at(panel, 600, [this] {
      EXPECT_EQ(getpixel(screen, 100, 100), makecol(0, 0, 200));
      EXPECT_EQ(getpixel(screen, 540, 380), makecol(0, 0, 200));
      EXPECT_TRUE(shows(150, 140, "MISSION SUCCESSFUL"));
      EXPECT_TRUE(shows(120, 160, "Enemies destroyed:       1000"));
      EXPECT_TRUE(shows(120, 180, "Difficulty bonus:        5000"));
      EXPECT_TRUE(shows(120, 200, "Energy bonus:            500"));
      EXPECT_TRUE(shows(120, 220, "Total:                   6500"));
      EXPECT_TRUE(shows(120, 240, "PRESS ENTER TO CONTINUE"));
    });
    panel.wait(1000).press(KEY_ENTER, 100);
    end_lev_stats(player, &fighter, 1);
    EXPECT_EQ(player.return_scores()[1], c.kept);
    EXPECT_EQ(player.return_scores()[0], 0) << "only the mission's own score";
    EXPECT_EQ(panel.rests(), (std::vector<int>{500, 500}));
    EXPECT_GE(panel.now(), 1000) << "held until ENTER";

    // A destroyed fighter keeps its progress: the screen does not come again.
    fighter.modify_health(-1000);
    fighter.move();
    end_lev_stats(player, &fighter, 1);
    // Still the two rests of the first panel, so no second one was shown.
    EXPECT_EQ(panel.rests().size(), 2u);
    fighter.move();
    set_input_clock(&keys);
  }
}

TEST_F(Score_screen_test, FighterDestroyedInTheLastTickStillScoresWithoutEnergy) {
  Fighter fighter = flown(3098, 150);
  end_lev_stats(player, &fighter, 0);
  // The move has to come before the damage, because a destroyed fighter no longer advances and
  // would never reach the tick of the end.
  fighter.move();
  fighter.modify_health(-150);
  keys.wait(600).press(KEY_ENTER, 100);
  end_lev_stats(player, &fighter, 0);
  // Only the bonus for difficulty 1 is left. Had the 150 energy still counted, 3000 more would
  // have been stored.
  EXPECT_EQ(player.return_scores()[0], 1000);
}

}  // namespace
