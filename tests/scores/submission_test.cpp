/*
 * Checks what a sent flight must pass before it is stored: the rule for a player's name, then the
 * reading of a name and replay bytes into a flight. The good case is compared with the committed
 * replay it came from; the bad ones must fail with a telling piece of the reader's message.
 */
#include <gtest/gtest.h>

#include "scores/committed_replays.h"
#include "scores/http/submission.h"
#include "scores/store/flight_key.h"
#include "scores/store/player_name.h"

namespace {

TEST(Player_name, OnlyNamesTheGamesNameEntryMakesAreTaken) {
  const struct {
    const char* name;
    bool taken;
  } cases[] = {
      {"A", true},       {"ALPHA", true},           {"ABCDEFGHIJKLM", true}, {"ZZZ", true},
      {"", false},       {"ABCDEFGHIJKLMN", false}, {"alpha", false},        {"AL PHA", false},
      {"ALPHA1", false}, {"ÄLPHA", false},          {"<B>", false},          {"ALPHA\n", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(valid_player_name(c.name), c.taken) << c.name;
  }
  // The length is given so that the NUL stays in the string; as a plain literal in the table it
  // would end at AB, which is a good name.
  EXPECT_FALSE(valid_player_name(std::string("AB\0C", 4))) << "a NUL inside";
}

TEST(Submission, AWholeReplayWithAGoodNameIsAFlightWithItsKeyAndWhatItSays) {
  const std::string bytes = committed_bytes("isles_completed_medal.vrp");
  const Submission_reading reading = read_submission("BRAVO", bytes);
  ASSERT_TRUE(reading.ok) << reading.error;
  EXPECT_EQ(reading.flight.player, "BRAVO");
  EXPECT_EQ(reading.flight.replay, bytes);
  EXPECT_EQ(reading.flight.mission, 2);
  EXPECT_EQ(reading.flight.difficulty, 1);
  EXPECT_EQ(reading.flight.game_speed, 7);
  EXPECT_EQ(reading.flight.flight_key, flight_key(committed_replay("isles_completed_medal.vrp")));
}

TEST(Submission, WhatIsNoFlightOrNoNameIsToldWithTheReadersReason) {
  const std::string bytes = committed_bytes("base_failed.vrp");
  // Encoded again after the change, so the bytes are whole and the refusal has to come from the
  // difficulty, not from damage.
  Replay hard = committed_replay("base_failed.vrp");
  hard.difficulty = 7;
  // The bit flipped in byte 40 leaves the length as it was, so a check of the length alone would
  // let it through.
  const struct {
    const char* what;
    std::string player;
    std::string bytes;
    const char* told;
  } cases[] = {
      {"no name", "", bytes, "1 to 13 letters"},
      {"a lower-case name", "alpha", bytes, "1 to 13 letters"},
      {"empty", "ALPHA", "", "not a velmo replay"},
      {"cut short", "ALPHA", bytes.substr(0, bytes.size() - 1), "damaged"},
      {"one bit changed", "ALPHA", bytes.substr(0, 40) + char(bytes[40] ^ 4) + bytes.substr(41),
       "damaged"},
      {"a difficulty the game has not", "ALPHA", encode_replay(hard), "difficulty is 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Submission_reading reading = read_submission(c.player, c.bytes);
    EXPECT_FALSE(reading.ok);
    EXPECT_NE(reading.error.find(c.told), std::string::npos) << reading.error;
  }
}

}  // namespace
