/*
 * Checks that a player's profile is saved to the file of its slot and read back, also when the
 * file is damaged or cannot be written. The difficulty is a global and not part of the player:
 * save_player writes it as the fourth line and load_player sets it from there. The tests therefore
 * set it themselves before a call and look at it afterwards. Each test works in a play folder of
 * its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "base/game_state.h"
#include "profiles/profile_file.h"
#include "support/play_folder.h"
#include "support/write_limit.h"

namespace {

class Profile_file_test : public ::testing::Test {
 protected:
  // The difficulty would otherwise carry over from one test to the next. The slot test sets none
  // and relies on the 1 that this leaves.
  Profile_file_test() { reset_game_state(); }
  Play_folder folder;
};

// Leaves the overall untouched, since a profile file holds the two mission scores and no total.
Player profile(const std::string& name, int mission_1, int mission_2, int slot) {
  Player player;
  player.set_name(name);
  player.fill_scores(0, mission_1);
  player.fill_scores(1, mission_2);
  player.slot = slot;
  return player;
}

TEST_F(Profile_file_test, SavedProfileIsFourLinesWithNoBreakAfterTheDifficulty) {
  Player ace = profile("ACE", 520, 0, 2);
  difficulty = 2;
  save_player(ace);
  EXPECT_EQ(folder.read("data/2.kro"), "ACE\n520\n0\n2");
  // Saving again gives the same file, and a shorter profile never leaves old bytes behind.
  save_player(ace);
  EXPECT_EQ(folder.read("data/2.kro"), "ACE\n520\n0\n2");
  // Shorter than the profile before it in the same slot: bytes left from the longer one would show
  // after the last 1.
  Player short_one = profile("X", 1, 0, 2);
  difficulty = 1;
  save_player(short_one);
  EXPECT_EQ(folder.read("data/2.kro"), "X\n1\n0\n1");
  EXPECT_FALSE(folder.exists("data/1.kro"));
  EXPECT_FALSE(folder.exists("data/3.kro"));
}

TEST_F(Profile_file_test, EachSlotHasItsOwnFileAndOtherSlotsWriteNothing) {
  for (int slot = 1; slot <= 3; ++slot) {
    // The second score is negative so that the sign is checked on the way out too.
    Player player = profile("P" + std::to_string(slot), slot, -slot, slot);
    save_player(player);
  }
  EXPECT_EQ(folder.read("data/1.kro"), "P1\n1\n-1\n1");
  EXPECT_EQ(folder.read("data/2.kro"), "P2\n2\n-2\n1");
  EXPECT_EQ(folder.read("data/3.kro"), "P3\n3\n-3\n1");
  // The values on both sides of the range 1 to 3, and a negative one.
  for (int slot : {0, 4, -1}) {
    Player stray = profile("STRAY", 1, 1, slot);
    save_player(stray);
  }
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator("data")) {
    // Pictures already lie in the data folder, so they are left out of the comparison.
    if (entry.path().extension() != ".bmp") {
      written.insert(entry.path().filename().string());
    }
  }
  EXPECT_EQ(written, (std::set<std::string>{"1.kro", "2.kro", "3.kro"}));
}

struct Read_case {
  const char* what;
  std::string bytes;  // "<missing>": no file
  std::string name;
  int mission_1;
  int mission_2;
  int difficulty_after;  // the difficulty was 2 before the read
};

// A score that cannot be read becomes 0 if it is letters or too big, and nothing after it is
// taken: "abc" for mission 1 gives 0 for both, and the difficulty stays 2. A missing or unreadable
// mission 2 repeats mission 1. A difficulty that was read but lies outside 1 to 3 becomes 1,
// whereas one that was never reached keeps its old value.
const Read_case read_cases[] = {
    {"complete", "ACE\n520\n0\n3", "ACE", 520, 0, 3},
    {"missing", "<missing>", "", 0, 0, 2},
    {"empty", "", "", 0, 0, 2},
    {"name only", "ACE\n", "ACE", 0, 0, 2},
    {"no mission 2 score: it repeats mission 1", "ACE\n520", "ACE", 520, 520, 2},
    {"no difficulty", "ACE\n520\n40\n", "ACE", 520, 40, 2},
    {"a name of two words", "BIG ACE\n10\n20\n1", "BIG ACE", 10, 20, 1},
    {"an empty first line", "\n300\n40\n3", "", 300, 40, 3},
    {"numbers on one line", "ACE\n7 8 1", "ACE", 7, 8, 1},
    {"negative score", "ACE\n-40\n7\n3", "ACE", -40, 7, 3},
    {"letters for a score", "ACE\nabc\n5\n3", "ACE", 0, 0, 2},
    {"letters for mission 2", "ACE\n520\nabc\n3", "ACE", 520, 520, 2},
    {"a score too big to hold", "ACE\n99999999999\n5\n3", "ACE", 0, 0, 2},
    {"difficulty above the range", "ACE\n1\n2\n7", "ACE", 1, 2, 1},
    {"difficulty 0", "ACE\n1\n2\n0", "ACE", 1, 2, 1},
    {"negative difficulty", "ACE\n1\n2\n-3", "ACE", 1, 2, 1},
    {"binary", std::string("\x01\xfe\x00Z\n\x80\x81\n", 8), std::string("\x01\xfe\x00Z", 4), 0, 0,
     2},
    // Cut to what the name entry takes: a megabyte of name would be written back into the table.
    {"a huge name", std::string(1 << 20, 'Q') + "\n5\n6\n3", std::string(longest_name, 'Q'), 5, 6,
     3},
    // Written by an editor of another system: the name must meet itself in the table.
    {"carriage returns", "BOB\r\n300\r\n0\r\n1\r\n", "BOB", 300, 0, 1},
    {"blanks after the name", "BOB \t \n300\n0\n1", "BOB", 300, 0, 1},
};

TEST_F(Profile_file_test, DamagedFilesReadToDefinedValues) {
  for (const Read_case& c : read_cases) {
    SCOPED_TRACE(c.what);
    if (c.bytes == "<missing>") {
      folder.remove("data/1.kro");
    } else {
      folder.write("data/1.kro", c.bytes);
    }
    // Set again for each case because load_player may have changed it in the case before. A value
    // other than 1 tells an untouched difficulty from one that was put back to 1.
    difficulty = 2;
    const Player read = load_player("data/1.kro");
    EXPECT_EQ(read.return_name(), c.name);
    EXPECT_EQ(read.return_scores()[0], c.mission_1);
    EXPECT_EQ(read.return_scores()[1], c.mission_2);
    EXPECT_EQ(difficulty, c.difficulty_after);
    EXPECT_EQ(read.slot, 0) << "the caller sets the slot";
  }
}

TEST_F(Profile_file_test, WhatIsSavedReadsBack) {
  for (const char* name : {"ACE", "BIG ACE", "", "ABCDEFGHIJKLM"}) {
    Player saved = profile(name, 1234, 56, 3);
    difficulty = 3;
    save_player(saved);
    // Moved away from the saved value, so that the 3 found at the end can only have come from the
    // file.
    difficulty = 1;
    const Player read = load_player("data/3.kro");
    EXPECT_EQ(read.return_name(), name);
    EXPECT_EQ(read.return_scores()[0], 1234);
    EXPECT_EQ(read.return_scores()[1], 56);
    EXPECT_EQ(difficulty, 3);
  }
}

TEST_F(Profile_file_test, FailedWriteLeavesTheOldProfileWhole) {
  folder.write("data/1.kro", "OLD\n100\n200\n3");
  {
    // The name alone is longer than 8 bytes, so the write cannot be completed. The block ends the
    // limit before the checks.
    Write_limit full_disk(8);
    Player bigger = profile("A-NAME-LONGER-THAN-THE-DISK", 1, 2, 1);
    save_player(bigger);
  }
  EXPECT_EQ(folder.read("data/1.kro"), "OLD\n100\n200\n3");
  // No half-written temporary file is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator("data")) {
    // Looks for .new anywhere in the name, wherever the slot's own name stands in it.
    EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos) << entry.path();
  }
}

TEST_F(Profile_file_test, SavingWithoutADataFolderLosesTheWriteQuietly) {
  std::filesystem::remove_all("data");
  Player player = profile("ACE", 1, 2, 1);
  // save_player is called as it would be in the game and must neither crash nor create the
  // folder's file; the loss shows only in the check below.
  save_player(player);
  EXPECT_FALSE(folder.exists("data/1.kro"));
}

}  // namespace
