/*
 * Checks the high score table from reading its file, through entering a player's total, to writing
 * it back. The helpers turn a table of players into plain entries and entries into file text, so
 * that memory and file can be compared with the same expected list. Tables of cases cover the
 * rules for entering and the values that damaged files read to. The later tests join the steps:
 * names must survive being written and read, a profile must keep to one entry over several runs,
 * and a failed write must leave the old file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiles/high_scores.h"
#include "profiles/profile_file.h"
#include "support/play_folder.h"
#include "support/write_limit.h"

namespace {

struct Entry {
  std::string name;
  int points;
  bool operator==(const Entry& other) const { return name == other.name && points == other.points; }
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of Entry.
// Failures then show names and points instead of raw bytes.
void PrintTo(const Entry& e, std::ostream* out) {
  *out << e.name << " " << e.points;
}

// best must point to high_score_entries players. It takes the stored overall and does not add up
// mission scores.
std::vector<Entry> table_of(const Player* best) {
  std::vector<Entry> entries;
  for (int i = 0; i < high_score_entries; ++i) {
    entries.push_back({best[i].return_name(), best[i].return_overall()});
  }
  return entries;
}

// The layout write_best is expected to produce, a line for the name and one for the points: ACE
// with 500 gives "ACE\n500\n".
std::string file_of(const std::vector<Entry>& entries) {
  std::string text;
  for (const Entry& e : entries) {
    text += e.name + "\n" + std::to_string(e.points) + "\n";
  }
  return text;
}

// entries needs at least high_score_entries elements, as the index is not checked.
void fill(Player* best, const std::vector<Entry>& entries) {
  for (int i = 0; i < high_score_entries; ++i) {
    best[i].set_name(entries[static_cast<size_t>(i)].name);
    best[i].set_overall(entries[static_cast<size_t>(i)].points);
  }
}

// Stands before the case tables because they copy it when they are initialised, which happens in
// the order of definition.
const std::vector<Entry> starting_table = {
    {"ACE", 500}, {"BAT", 400}, {"CAT", 300}, {"DOG", 200}, {"EEL", 100}};

struct Update_case {
  const char* name;
  int mission_1;
  int mission_2;
  std::vector<Entry> after;
};

// The total of both missions decides the place: CAT with 400 + 200 = 600 goes to the top, the rest
// move down and EEL drops out. An older, lower entry of the same name stays, so CAT can stand
// there twice. A total equal to the last entry, FOX with 100, does not get in.
const Update_case update_cases[] = {
    {"CAT", 350, 0, {{"ACE", 500}, {"BAT", 400}, {"CAT", 350}, {"CAT", 300}, {"DOG", 200}}},
    {"CAT", 400, 200, {{"CAT", 600}, {"ACE", 500}, {"BAT", 400}, {"CAT", 300}, {"DOG", 200}}},
    // ACE's own entry above already holds more, although 450 beats BAT.
    {"ACE", 450, 0, starting_table},
    // Equal points: the entry already there stays above.
    {"BAT", 0, 400, starting_table},
    {"FOX", 300, 0, {{"ACE", 500}, {"BAT", 400}, {"CAT", 300}, {"FOX", 300}, {"DOG", 200}}},
    {"FOX", 100, 0, starting_table},
    // The name test compares whole names, case included.
    {"ace", 450, 0, {{"ACE", 500}, {"ace", 450}, {"BAT", 400}, {"CAT", 300}, {"DOG", 200}}},
    {"DOG", 0, 0, starting_table},
};

TEST(High_scores, TotalsEnterTheTableByTheirRulesAndTheFileIsAlwaysRewritten) {
  for (const Update_case& c : update_cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.mission_1 + c.mission_2));
    Play_folder folder;
    // Content that no table would give, so that the rewrite shows even in cases where the table
    // does not change.
    folder.write(high_scores_file, "stale");
    Player best[high_score_entries];
    fill(best, starting_table);
    Player current;
    current.set_name(c.name);
    current.fill_scores(0, c.mission_1);
    current.fill_scores(1, c.mission_2);

    update_best(best, current);
    EXPECT_EQ(table_of(best), c.after);
    // return_overall gives the stored number without adding, so this shows that update_best worked
    // out the total and kept it in the player.
    EXPECT_EQ(current.return_overall(), c.mission_1 + c.mission_2);
    EXPECT_EQ(folder.read(high_scores_file), file_of(c.after));
  }
}

struct Load_case {
  const char* what;
  std::string bytes;  // "<missing>": no file
  std::vector<Entry> table;
};

// What cannot be read leaves the last value standing, and the remaining entries repeat it. Points
// that are letters or too big become 0 and end the reading there, which is why BAT 400 after
// "many" is not seen. The binary text gives its length of 4, since a plain literal would end at
// the zero byte.
const Load_case load_cases[] = {
    {"complete", file_of(starting_table), starting_table},
    {"any blanks between the words", "ACE 500   BAT\t400\n\n\nCAT 300 DOG\n200 EEL 100",
     starting_table},
    {"missing", "<missing>", {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}},
    {"empty", "", {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}},
    {"short: the last entry read repeats",
     "ACE\n500\nBAT\n400\n",
     {{"ACE", 500}, {"BAT", 400}, {"BAT", 400}, {"BAT", 400}, {"BAT", 400}}},
    {"a name without points takes the points before it",
     "ACE\n500\nBAT\n",
     {{"ACE", 500}, {"BAT", 500}, {"BAT", 500}, {"BAT", 500}, {"BAT", 500}}},
    {"letters for points",
     "ACE\nmany\nBAT\n400\n",
     {{"ACE", 0}, {"ACE", 0}, {"ACE", 0}, {"ACE", 0}, {"ACE", 0}}},
    {"points too big to hold",
     "ACE\n99999999999\n",
     {{"ACE", 0}, {"ACE", 0}, {"ACE", 0}, {"ACE", 0}, {"ACE", 0}}},
    {"binary",
     std::string("\x01\x02\x00\xff", 4),
     {{std::string("\x01\x02\x00\xff", 4), 0},
      {std::string("\x01\x02\x00\xff", 4), 0},
      {std::string("\x01\x02\x00\xff", 4), 0},
      {std::string("\x01\x02\x00\xff", 4), 0},
      {std::string("\x01\x02\x00\xff", 4), 0}}},
};

TEST(High_scores, DamagedFilesReadToDefinedValues) {
  for (const Load_case& c : load_cases) {
    SCOPED_TRACE(c.what);
    Play_folder folder;
    if (c.bytes != "<missing>") {
      folder.write(high_scores_file, c.bytes);
    }
    Player best[high_score_entries];
    load_best(best);
    EXPECT_EQ(table_of(best), c.table);
  }
}

// The reader splits at blanks, so "BIG ACE" written as it is would come back as BIG with ACE in
// place of its points, and the entries after it would be lost. Blanks therefore become
// underscores, and an empty name becomes three dashes.
TEST(High_scores, EveryNameIsWrittenAsOneWordSoTheFileReadsBackInPlace) {
  Play_folder folder;
  Player best[high_score_entries];
  fill(best, {{"BIG ACE", 900}, {"", 800}, {"TAB\tBED", 700}, {"NEW\nLINE", 600}, {"EEL", 5}});
  write_best(best);
  EXPECT_EQ(folder.read(high_scores_file),
            "BIG_ACE\n900\n---\n800\nTAB_BED\n700\nNEW_LINE\n600\nEEL\n5\n");
  Player read[high_score_entries];
  load_best(read);
  EXPECT_EQ(table_of(read),
            (std::vector<Entry>{
                {"BIG_ACE", 900}, {"---", 800}, {"TAB_BED", 700}, {"NEW_LINE", 600}, {"EEL", 5}}));
  // The table in memory keeps the names as they are.
  EXPECT_EQ(best[0].return_name(), "BIG ACE");
}

// What one run of the game does with the table and a profile: reads both, and after a flight
// enters the player's total and writes the table back.
void one_run_with(const char* profile_file) {
  Player best[high_score_entries];
  load_best(best);
  Player current = load_player(profile_file);
  update_best(best, current);
}

TEST(High_scores, AProfileStandsInTheTableOnceHoweverItsNameWasWritten) {
  for (const std::string& profile :
       {std::string("BOB\r\n300\r\n0\r\n1\r\n"), std::string("BOB  \n300\n0\n1"),
        std::string("BIG BOB\n300\n0\n1")}) {
    SCOPED_TRACE(profile);
    Play_folder folder;
    folder.write(high_scores_file, file_of(starting_table));
    folder.write("data/1.kro", profile);
    // BOB's 300 ties with CAT and goes below it, to index 3, pushing out EEL. If a later run did
    // not recognise the name, a second BOB would take index 4 from DOG.
    for (int run = 0; run < 3; ++run) {
      one_run_with("data/1.kro");
    }
    Player best[high_score_entries];
    load_best(best);
    const std::vector<Entry> table = table_of(best);
    EXPECT_EQ(table[3].points, 300);
    EXPECT_NE(table[3].name.find("BOB"), std::string::npos);
    EXPECT_EQ(table[4], (Entry{"DOG", 200})) << "nobody was pushed out by the same player";
  }
}

TEST(High_scores, AHugeNameIsCutWhenReadAndNeverWrittenBackWhole) {
  Play_folder folder;
  const std::string huge(100 * 1024, 'Z');
  folder.write(high_scores_file, huge + "\n900\n" + file_of(starting_table));
  Player best[high_score_entries];
  load_best(best);
  EXPECT_EQ(best[0].return_name(), std::string(longest_name, 'Z'));
  write_best(best);
  // Five short entries with one cut name fit well within this, while the uncut name alone has
  // 102400 bytes.
  EXPECT_LT(folder.read(high_scores_file).size(), 200u);
}

TEST(High_scores, FailedWriteLeavesTheOldTableWhole) {
  Play_folder folder;
  folder.write(high_scores_file, file_of(starting_table));
  Player best[high_score_entries];
  load_best(best);
  Player current;
  current.set_name("FOX");
  current.fill_scores(0, 9000);
  {
    // The limit ends with this block, before the file is read back.
    Write_limit full_disk(10);
    update_best(best, current);
  }
  EXPECT_EQ(best[0].return_name(), "FOX") << "the table in memory is still updated";
  EXPECT_EQ(folder.read(high_scores_file), file_of(starting_table));
}

}  // namespace
