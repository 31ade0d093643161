// The world table's answers as the game reads them. The address is the player's, and what answers
// there may be anything: every reader takes any bytes and gives false for what is not its answer.

#include "table/table_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What no reader takes: nothing, no JSON, JSON of another shape, and JSON too deep for a parser
// that recurses.
std::vector<std::string> garbage() {
  // The raw bytes are given with their length, as the first is zero and would end a C string at
  // once. The cut-off object holds a believable id, which must not be taken from an unfinished
  // answer. The last body is sound JSON with the right names but values of the wrong types.
  return {
      "",
      "garbage",
      std::string("\x00\x01\xff", 3),
      "[]",
      "null",
      "42",
      "\"id\"",
      "{",
      "{\"id\": 7",
      std::string(60000, '[') + std::string(60000, ']'),
      std::string(30000, '[') + "{\"id\":1}",
      "{\"entries\": 7, \"count\": 1, \"id\": \"7\", \"state\": 1}",
  };
}

TEST(Table_answers_test, GarbageReadsAsNoAnswerAtAll) {
  for (const std::string& body : garbage()) {
    // Cut to 40 characters, since the longest body has 120000.
    SCOPED_TRACE(body.substr(0, 40));
    int64_t id = 0;
    Table_flight flight;
    Table_board board;
    std::vector<Table_place> places;
    EXPECT_FALSE(read_flight_id(body, id));
    EXPECT_FALSE(read_table_flight(body, flight));
    EXPECT_FALSE(read_table_board(body, board));
    EXPECT_FALSE(read_table_places(body, places));
    // This reader has no true or false to give: an empty text means that there was no error
    // message.
    EXPECT_EQ(read_table_error(body), "");
  }
}

// An answer that reports an error may still carry an id, as "sent already" does. The long row of
// nines must come back exactly; passed through a double it would turn into 1000000000000000000.
// The largest unsigned 64-bit number is refused, where a bare conversion to int64_t would make it
// -1.
TEST(Table_answers_test, AnIdIsAWholeNumberFromOne) {
  const struct {
    const char* body;
    bool read;
    int64_t id;
  } cases[] = {
      {"{\"id\": 7, \"state\": \"queued\"}", true, 7},
      {"{\"error\": \"sent already\", \"id\": 12}", true, 12},
      {"{\"id\": 999999999999999999}", true, 999999999999999999},
      {"{\"id\": 0}", false, 0},
      {"{\"id\": -3}", false, 0},
      {"{\"id\": 7.5}", false, 0},
      {"{\"id\": \"7\"}", false, 0},
      {"{\"id\": 18446744073709551615}", false, 0},
      {"{\"id\": 1e300}", false, 0},
      {"{\"state\": \"queued\"}", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    int64_t id = 0;
    EXPECT_EQ(read_flight_id(c.body, id), c.read);
    // After a refusal the id must still be 0.
    EXPECT_EQ(id, c.id);
  }
}

TEST(Table_answers_test, AFlightTellsItsStateAndWhatTheTablesOwnFlightCameTo) {
  Table_flight flight;
  ASSERT_TRUE(read_table_flight(
      R"({"id":3,"player":"ACE","state":"rejected","mission":2,"difficulty":3,"game_speed":7,
          "end":"failed","ticks":900,"enemies":4,"energy":0,"score":null,
          "reason":"tick 200: the points differ","first_mismatch_tick":200})",
      flight));
  EXPECT_EQ(flight.state, "rejected");
  EXPECT_EQ(flight.mission, 2);
  EXPECT_EQ(flight.difficulty, 3);
  EXPECT_EQ(flight.end, "failed");
  // The answer has null here, which reads as 0 and does not spoil the flight.
  EXPECT_EQ(flight.score, 0);
  EXPECT_EQ(flight.reason, "tick 200: the points differ");
  EXPECT_EQ(flight.first_mismatch_tick, 200);
  // Each of these has one flaw: an unknown state, a mission 3, a difficulty 0, and no difficulty
  // at all.
  for (const char* wrong :
       {R"({"state":"flying","mission":1,"difficulty":1})",
        R"({"state":"queued","mission":3,"difficulty":1})",
        R"({"state":"queued","mission":1,"difficulty":0})", R"({"state":"queued","mission":1})"}) {
    EXPECT_FALSE(read_table_flight(wrong, flight)) << wrong;
  }
}

TEST(Table_answers_test, ABoardKeepsItsLinesAndAPlayerTheirPlaces) {
  Table_board board;
  // The first entry has names that the second lacks, "when" and "flights", and both are read.
  ASSERT_TRUE(read_table_board(
      R"({"entries":[{"rank":1,"player":"ACE","score":7900,"id":1,"difficulty":1,"game_speed":7,
                      "when":"2027-01-01T00:00:00.000Z","flights":[1]},
                     {"rank":2,"player":"%s%n\u00e9","score":300,"id":9,"difficulty":9,
                      "game_speed":70}],
          "count":120,"next":null})",
      board));
  ASSERT_EQ(board.lines.size(), 2u);
  // The count is the table's own figure and need not match the lines sent: 120 here, with two
  // lines.
  EXPECT_EQ(board.count, 120);
  EXPECT_EQ(board.lines[0].player, "ACE");
  EXPECT_EQ(board.lines[0].score, 7900);
  EXPECT_EQ(board.lines[1].player, "%s%n\xc3\xa9") << "a name is data, whatever it holds";
  // Difficulty 9 and game speed 70 become 0 and the line is kept.
  EXPECT_EQ(board.lines[1].difficulty, 0) << "out of range: not known";
  EXPECT_EQ(board.lines[1].game_speed, 0);
  // Here the whole board is refused: its entry has rank 0 and no player. A count below zero is
  // refused as well.
  EXPECT_FALSE(read_table_board(R"({"entries":[{"rank":0,"score":1,"id":1}],"count":1})", board));
  EXPECT_FALSE(read_table_board(R"({"entries":[],"count":-1})", board));

  std::vector<Table_place> places;
  ASSERT_TRUE(read_table_places(
      R"({"player":"ACE","entries":[
          {"rank":3,"score":7900,"id":1,"board":{"mission":1,"difficulty":"all"}},
          {"rank":1,"score":7900,"id":1,"board":{"mission":1,"difficulty":1}},
          {"rank":5,"score":9000,"id":2,"board":{"mission":"total","difficulty":"all"}}]})",
      places));
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[0].mission, 1);
  // The word "all" for the difficulty is read as 0, and so is "total" for the mission below. Real
  // missions and difficulties start at 1, so 0 cannot be mistaken for one.
  EXPECT_EQ(places[0].difficulty, 0);
  EXPECT_EQ(places[0].rank, 3);
  EXPECT_EQ(places[1].difficulty, 1);
  EXPECT_EQ(places[2].mission, 0);
  EXPECT_EQ(places[2].score, 9000);
  // The entry names a mission 4, and has neither an id nor a difficulty.
  EXPECT_FALSE(
      read_table_places(R"({"entries":[{"rank":1,"score":1,"board":{"mission":4}}]})", places));
  EXPECT_EQ(read_table_error(R"({"error":"a flight is at most 64 KiB"})"),
            "a flight is at most 64 KiB");
}

}  // namespace
