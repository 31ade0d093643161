/*
 * Checks the player record by itself, without files: its starting values, its total, copying and
 * names. The stored overall and the mission scores are separate, and return_overall_p is the call
 * that brings the first up to date from the others. Other code can therefore see an old total
 * until that call is made.
 */
#include <gtest/gtest.h>

#include <limits>

#include "profiles/player.h"

namespace {

TEST(Player, StartsEmptyWithEveryNumberZero) {
  Player player;
  EXPECT_EQ(player.return_name(), "");
  EXPECT_EQ(player.return_overall(), 0);
  EXPECT_EQ(player.return_scores()[0], 0);
  EXPECT_EQ(player.return_scores()[1], 0);
  EXPECT_EQ(player.return_scores()[2], 0);
  EXPECT_EQ(player.slot, 0);
}

TEST(Player, OverallIsComputedOnlyWhenAskedFor) {
  Player player;
  player.fill_scores(0, 450);
  EXPECT_EQ(player.return_overall(), 0) << "filling a score leaves overall alone";
  EXPECT_EQ(player.return_overall_p(), 450);
  EXPECT_EQ(player.return_overall(), 450);
  player.fill_scores(1, 300);
  EXPECT_EQ(player.return_overall(), 450) << "stale until the next total";
  EXPECT_EQ(player.return_overall_p(), 750);
  EXPECT_EQ(player.return_overall(), 750);
}

// Sums are held at the limits of 32 bits and do not wrap: the largest value plus 1 stays the
// largest. Sums that fit are exact, as with smallest plus largest, which is -1.
TEST(Player, TotalOfAnyScoresAFileCanHoldStaysWithinRange) {
  constexpr int32_t most = std::numeric_limits<int32_t>::max();
  constexpr int32_t least = std::numeric_limits<int32_t>::min();
  const struct {
    int32_t mission_1;
    int32_t mission_2;
    int32_t total;
  } cases[] = {
      {300, 400, 700}, {most, most, most}, {most, 1, most}, {least, -1, least}, {least, most, -1},
  };
  for (const auto& c : cases) {
    Player player;
    player.fill_scores(0, c.mission_1);
    player.fill_scores(1, c.mission_2);
    EXPECT_EQ(player.return_overall_p(), c.total) << c.mission_1 << " + " << c.mission_2;
  }
}

TEST(Player, CopyTakesEveryFieldAndOwnsItsName) {
  Player original;
  original.set_name("ACE");
  original.fill_scores(0, 520);
  original.fill_scores(1, 70);
  // Deliberately unlike the sum 520 + 70 = 590, so a copy that worked out the total afresh would
  // fail.
  original.set_overall(9);
  original.slot = 3;

  Player copy;
  copy.slot = 1;
  copy = original;
  EXPECT_EQ(copy.return_name(), "ACE");
  EXPECT_EQ(copy.return_scores()[0], 520);
  EXPECT_EQ(copy.return_scores()[1], 70);
  EXPECT_EQ(copy.return_overall(), 9);
  EXPECT_EQ(copy.slot, 3) << "the copy takes the slot; the select screen sets its own after";

  // Changing the source afterwards shows that the two share no name or scores.
  original.set_name("BAT");
  original.fill_scores(0, 1);
  EXPECT_EQ(copy.return_name(), "ACE");
  EXPECT_EQ(copy.return_scores()[0], 520);
}

// Blanks and empty names are left alone here; making them into one word happens when the high
// score table is written.
TEST(Player, NamesAreKeptAsGiven) {
  Player player;
  for (const char* name : {"", "---", "ABCDEFGHIJKLM", "BIG ACE", "x\ty"}) {
    player.set_name(name);
    EXPECT_EQ(player.return_name(), name);
  }
}

}  // namespace
