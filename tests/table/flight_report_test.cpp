// What the panel after a flight says of it, stage by stage, in lines of the panel's width.

#include "table/flight_report_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/table_sender.h"

namespace {

using Stage = Flight_report::Stage;
using Lines = std::vector<std::string>;

// The defaults, mission 1 and difficulty 1, are what the panel calls "THE BASE, easy".
Flight_report report_of(Stage stage, int mission = 1, int difficulty = 1) {
  Flight_report report;
  report.stage = stage;
  report.mission = mission;
  report.difficulty = difficulty;
  return report;
}

TEST(Flight_report_test, EachStageSaysWhatBecameOfTheFlight) {
  constexpr int64_t soon = 1000000;
  // Exactly the limit, so a queued flight must change its words once the wait reaches
  // report_patience_us, not only beyond it.
  constexpr int64_t late = report_patience_us;
  Flight_report ranked = report_of(Stage::verified, 2, 3);
  // Rank and count are set in this report alone. The other verified flight has neither, and its
  // line must end at "verified".
  ranked.rank = 3;
  ranked.count = 120;
  Flight_report rejected = report_of(Stage::rejected);
  rejected.reason = "tick 200: the points is 5, recorded 4";
  Flight_report refused = report_of(Stage::refused);
  refused.reason = "a replay of another format";
  const struct {
    const char* what;
    Flight_report report;
    int64_t waited_us;
    Lines lines;
  } cases[] = {
      {"on its way", report_of(Stage::sending), soon, {"THE BASE, easy: sending..."}},
      {"still on its way", report_of(Stage::sending), late, {"THE BASE, easy: sending..."}},
      {"queued", report_of(Stage::queued), soon, {"THE BASE, easy: sending..."}},
      {"queued too long",
       report_of(Stage::queued),
       late,
       {"Sent: the table will show it once verified"}},
      {"verified", report_of(Stage::verified, 1, 2), late, {"THE BASE, medium: verified"}},
      {"ranked", ranked, soon, {"ISLES, hard: verified, rank 3 of 120"}},
      {"rejected",
       rejected,
       soon,
       {"THE BASE, easy: rejected by the table:", "tick 200: the points is 5, recorded 4"}},
      {"kept",
       report_of(Stage::kept),
       soon,
       {"Not sent: the table cannot be reached.", "It is kept and sent later."}},
      {"refused", refused, soon, {"Not sent: the table refused it:", "a replay of another format"}},
      {"no name",
       report_of(Stage::no_name),
       soon,
       {"Not sent: the table takes names of letters A-Z.", "Name the player with 1 in the menu."}},
  };
  // Of the stages tried with both waits, only the queued one changes its words: a flight still
  // being sent says "sending..." however long it takes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(flight_report_lines(c.report, c.waited_us), c.lines);
  }
}

// A reason is the table's: as long as it likes, holding anything. It is cut into the panel's
// lines, its characters the font lacks drawn as '?', and no more than the panel holds.
TEST(Flight_report_test, TheTablesWordsAreWrappedCutAndDrawnWithTheFontsCharacters) {
  Flight_report rejected = report_of(Stage::rejected);
  // The % pairs would be lost or worse if the reason were used as a printf format. The three bytes
  // after them are a control character and the two halves of a UTF-8 letter. The run of x has no
  // space to break at, so it has to be cut inside the word.
  rejected.reason = "%s%n\x01\xc3\xa9 " + std::string(300, 'x');
  const Lines lines = flight_report_lines(rejected, 0);
  // The heading and three lines of the reason. At 50 characters a line the 300 x alone would take
  // six, so the rest is dropped.
  ASSERT_EQ(lines.size(), 4u);
  // One '?' for each byte, not for each letter: the two bytes of the UTF-8 letter give two.
  EXPECT_EQ(lines[1], "%s%n???");
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 50u) << line;
    // The printable ASCII characters, from the space to '~'.
    EXPECT_EQ(line.find_first_not_of(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"),
              std::string::npos);
  }
}

}  // namespace
