/*
 * Runs the player profile and high score screens against a scripted keyboard and reads what they
 * draw. A test prepares files and player, queues timed key presses and the checks to make at a
 * given time, and only then calls the screen function, which works through that script until it
 * returns. The player, the global difficulty and the files are checked last. A profile file holds
 * a name, two scores and the difficulty, one to a line, and the player's slot is the number in its
 * file name.
 */
#include <allegro.h>

#include <string>

#include "base/game_state.h"
#include "profiles/high_scores.h"
#include "profiles/profile_screens.h"
#include "support/game_test.h"
#include "support/look.h"

namespace {

class Profile_screens_test : public Game_test {
 protected:
  Player current;
};

TEST_F(Profile_screens_test, SelectListsTheFirstWordOfEachFileAndLoadsTheWholeProfile) {
  folder.write("data/1.kro", "BIG ACE\n100\n50\n3");
  folder.write("data/2.kro", "\n700\n0\n1");  // an empty first line shows the first number
  // No data/3.kro: an empty line.
  look_at(keys, 20, [this] {
    EXPECT_TRUE(shows(50, 160, "Select player by pressing number: "));
    EXPECT_TRUE(shows(50, 180, "1: BIG"));
    // "1: BIG" fills six cells of 8 pixels, so the next cell starts at 50 + 48 = 98; the rest of
    // "BIG ACE" would show in the three cells from there.
    EXPECT_TRUE(blank(50 + 6 * 8, 180, 3)) << "only the first word";
    EXPECT_TRUE(shows(50, 200, "2: 700"));
    EXPECT_TRUE(shows(50, 220, "3: "));
    EXPECT_TRUE(blank(50 + 3 * 8, 220, 3));
  });
  keys.wait(50).press(KEY_1, 100);
  // Slot and difficulty start out different from what choosing profile 1 must give, so the values
  // found afterwards can only come from the choice.
  difficulty = 1;
  current.slot = 3;
  select_player(current);
  EXPECT_EQ(current.return_name(), "BIG ACE");
  EXPECT_EQ(current.return_scores()[0], 100);
  EXPECT_EQ(current.return_scores()[1], 50);
  EXPECT_EQ(current.slot, 1);
  EXPECT_EQ(difficulty, 3) << "the profile brings its difficulty";
  EXPECT_TRUE(blank(50, 160, 34)) << "the panel is blank again for the menu";
}

TEST_F(Profile_screens_test, SelectShowsAConfirmationAndTheLastNumberHeldWins) {
  folder.write("data/1.kro", "ONE\n1\n0\n1");
  folder.write("data/3.kro", "THREE\n3\n0\n2");
  look_at(keys, 300, [this] { EXPECT_TRUE(shows(50, 240, "Load successful!")); });
  // Held through the pause that follows loading profile 1.
  keys.wait(50).press_together({KEY_1, KEY_3}, 300);
  select_player(current);
  EXPECT_EQ(current.return_name(), "THREE");
  EXPECT_EQ(current.slot, 3);
  EXPECT_EQ(difficulty, 2);
}

TEST_F(Profile_screens_test, SelectingAMissingProfileGivesAnEmptyPlayerAndKeepsTheDifficulty) {
  keys.wait(50).press(KEY_2, 100);
  difficulty = 3;
  current.set_name("OLD");
  current.fill_scores(0, 999);
  select_player(current);
  EXPECT_EQ(current.return_name(), "");
  EXPECT_EQ(current.return_scores()[0], 0);
  EXPECT_EQ(current.slot, 2);
  EXPECT_EQ(difficulty, 3);
  EXPECT_FALSE(folder.exists("data/2.kro")) << "choosing writes nothing";
}

TEST_F(Profile_screens_test, TypedLettersWithADeletionBecomeTheSavedName) {
  current.slot = 2;
  current.fill_scores(0, 1500);
  difficulty = 2;
  // Letters stand 10 pixels apart from x = 50: A at 50, C at 60, and E at 70 until SPACE removes
  // it. The look comes after ENTER, while the message is still up.
  look_at(keys, 1015, [this] {
    EXPECT_TRUE(shows(50, 160, "Enter name: "));
    EXPECT_TRUE(shows(50, 180, "ENTER to accept, SPACE to delete a letter"));
    EXPECT_TRUE(shows(50, 200, "A"));
    EXPECT_TRUE(shows(60, 200, "C"));
    EXPECT_TRUE(blank(70, 200, 1)) << "the deleted E is gone";
    EXPECT_TRUE(shows(50, 220, "Name updated!"));
  });
  keys.wait(10).press(KEY_A).wait(200).press(KEY_C).wait(200).press(KEY_E).wait(200);
  keys.press(KEY_SPACE).wait(200).press(KEY_ENTER);
  set_name(current);
  EXPECT_EQ(current.return_name(), "AC");
  EXPECT_EQ(folder.read("data/2.kro"), "AC\n1500\n0\n2");
  EXPECT_TRUE(blank(50, 160, 40));
}

TEST_F(Profile_screens_test, HeldLetterRepeatsEveryPauseUpToThirteenThenSpaceAndEnterStillWork) {
  current.slot = 1;
  // Held for about a second: one A at once and one after every 200 ms pause.
  keys.wait(10).press(KEY_A, 990).press(KEY_B, 50).wait(200);
  // An A comes at 10, 210, 410, 610 and 810 ms, five in all, and the key is up before 1010; B,
  // held for less than a pause, adds one. Z is already down at 1500, so only these six places are
  // compared.
  look_at(keys, 1500, [this] {
    for (int letter = 0; letter < 6; ++letter) {
      EXPECT_TRUE(shows(50 + 10 * letter, 200, letter < 5 ? "A" : "B"));
    }
  });
  // Then far more letters than fit: the name stops at 13.
  keys.press(KEY_Z, 3000).wait(200);
  keys.press(KEY_SPACE).wait(200).press(KEY_ENTER);
  set_name(current);
  // Five As, one B and seven Zs reach the limit of 13; SPACE then takes one Z away and leaves 12
  // letters.
  EXPECT_EQ(current.return_name(), "AAAAAB" + std::string(6, 'Z'));
}

TEST_F(Profile_screens_test, SpaceAndEnterDoNothingWithAnEmptyName) {
  current.slot = 1;
  // The first ENTER must not end the screen: if it accepted the empty name, Q would never be read
  // and the name would stay empty.
  keys.wait(10).press(KEY_SPACE).wait(200).press(KEY_ENTER).wait(400).press(KEY_Q).wait(200);
  keys.press(KEY_ENTER);
  set_name(current);
  EXPECT_EQ(current.return_name(), "Q");
}

TEST_F(Profile_screens_test, DeleteResetsTheProfileButKeepsItsSlotAndTheHighScores) {
  current.set_name("ACE");
  current.fill_scores(0, 5000);
  current.fill_scores(1, 3000);
  // Stores the total 5000 + 3000 = 8000 in the player. return_overall gives back this stored total
  // and adds nothing up, so the 8000 expected after the deletion depends on this call.
  current.return_overall_p();
  current.slot = 3;
  difficulty = 3;
  look_at(keys, 100, [this] {
    EXPECT_TRUE(shows(50, 160, "Do you want to delete "));
    EXPECT_TRUE(shows(50, 180, "player ACE ?"));
    EXPECT_TRUE(shows(50, 200, "Confirm (Y/N)"));
  });
  keys.wait(250).press(KEY_Y);
  delete_current_player(current);
  EXPECT_EQ(current.return_name(), "---");
  EXPECT_EQ(current.return_scores()[0], 0);
  EXPECT_EQ(current.return_scores()[1], 0);
  EXPECT_EQ(current.return_overall(), 8000) << "overall waits for the next total";
  EXPECT_EQ(current.slot, 3);
  EXPECT_EQ(difficulty, 1);
  EXPECT_EQ(folder.read("data/3.kro"), "---\n0\n0\n1");
  EXPECT_FALSE(folder.exists(high_scores_file));
}

TEST_F(Profile_screens_test, DeleteAnsweredNoChangesAndWritesNothing) {
  current.set_name("ACE");
  current.slot = 1;
  difficulty = 2;
  keys.wait(250).press(KEY_N);
  delete_current_player(current);
  EXPECT_EQ(current.return_name(), "ACE");
  EXPECT_EQ(difficulty, 2);
  EXPECT_FALSE(folder.exists("data/1.kro"));
}

TEST_F(Profile_screens_test, StatsShowBothScoresAndTheDifficultyUntilEnter) {
  current.set_name("ACE");
  current.fill_scores(0, 6500);
  current.fill_scores(1, 7200);
  // The screen takes the scores from the player but the difficulty from the global, so the two are
  // set separately.
  difficulty = 3;
  look_at(keys, 100, [this] {
    EXPECT_TRUE(shows(50, 160, "PLAYER STATS:"));
    EXPECT_TRUE(shows(50, 180, "LEVEL 1 score: 6500"));
    EXPECT_TRUE(shows(50, 200, "LEVEL 2 score: 7200"));
    EXPECT_TRUE(shows(50, 220, "DIFFICULTY: 3"));
    EXPECT_TRUE(shows(50, 270, "Press ENTER to continue."));
  });
  keys.wait(200).press(KEY_ENTER);
  stats(current);
  EXPECT_TRUE(blank(50, 160, 20));
}

// Starts from a table of names and points, highest first, two lines to an entry. The file must be
// written before load_best reads it into best.
class High_score_screen_test : public Game_test {
 protected:
  High_score_screen_test() {
    folder.write(high_scores_file, "ACE\n500\nBAT\n400\nCAT\n300\nDOG\n200\nEEL\n100\n");
    load_best(best);
  }
  Player best[high_score_entries];
};

TEST_F(High_score_screen_test, ShowsTheTableAndResetsItOnConfirmation) {
  // At 350 ms R is not yet down, so the line at y = 320, where the confirmation appears, is still
  // blank. Rows are 20 pixels apart: the fifth, EEL, is at 180 + 4 * 20 = 260.
  keys.on_poll = [this] {
    if (keys.now() == 350) {
      EXPECT_TRUE(shows(50, 160, "HIGH SCORES"));
      EXPECT_TRUE(shows(50, 180, "ACE"));
      EXPECT_TRUE(shows(180, 180, "500 points"));
      EXPECT_TRUE(shows(50, 260, "EEL"));
      EXPECT_TRUE(shows(180, 260, "100 points"));
      EXPECT_TRUE(shows(50, 280, "Press ENTER to continue"));
      EXPECT_TRUE(shows(50, 300, "or R to reset scores"));
      EXPECT_TRUE(blank(50, 320, 20));
    }
  };
  keys.wait(400).press(KEY_R).wait(100).press(KEY_Y);
  show_high_scores(best);
  for (int i = 0; i < high_score_entries; ++i) {
    EXPECT_EQ(best[i].return_name(), "---");
    EXPECT_EQ(best[i].return_overall(), 0);
  }
  std::string reset;
  for (int i = 0; i < high_score_entries; ++i) {
    reset += "---\n0\n";
  }
  EXPECT_EQ(folder.read(high_scores_file), reset);
}

TEST_F(High_score_screen_test, NoHidesThePromptAndEnterLeavesWithoutAReset) {
  int prompt_seen = 0;
  bool prompt_hidden_after_no = false;
  // The looks at 500, 650 and 800 ms follow R, N and the second R. Their results are checked once
  // the screen has returned, so a look that never ran fails the test too.
  keys.on_poll = [&] {
    if (keys.now() == 500 || keys.now() == 800) {
      prompt_seen += shows(50, 320, "Confirm Yes/No (Y/N)") ? 1 : 0;
    }
    if (keys.now() == 650) {
      prompt_hidden_after_no = blank(50, 320, 20);
    }
  };
  keys.wait(400).press(KEY_R).wait(100).press(KEY_N).wait(100).press(KEY_R).wait(200);
  keys.press(KEY_ENTER);
  show_high_scores(best);
  EXPECT_EQ(prompt_seen, 2) << "R, N, R shows the prompt again";
  EXPECT_TRUE(prompt_hidden_after_no);
  EXPECT_EQ(best[0].return_name(), "ACE");
  EXPECT_EQ(folder.read(high_scores_file), "ACE\n500\nBAT\n400\nCAT\n300\nDOG\n200\nEEL\n100\n");
}

}  // namespace
