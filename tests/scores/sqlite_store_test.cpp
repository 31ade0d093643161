// The store in a SQLite file: the cases every store must pass, and what only a file shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>

#include <sqlite3.h>

#include "replay/rules_edition.h"
#include "scores/scratch_folder.h"
#include "scores/store/sqlite_store.h"
#include "scores/store/store_opening.h"
#include "scores/store_test.h"

// Each case by its store's name.
void PrintTo(const Store_maker& maker, std::ostream* out) {
  *out << maker.name;
}

namespace {

std::unique_ptr<Store> new_sqlite_store() {
  // Each store a folder of its own, all of them gone when the tests end.
  static std::list<Scratch_folder> folders;
  folders.emplace_back();
  std::string why;
  std::unique_ptr<Store> store = open_store(folders.back().path() + "/scores", why);
  EXPECT_NE(store, nullptr) << why;
  return store;
}

INSTANTIATE_TEST_SUITE_P(Sqlite, Store_test,
                         ::testing::Values(Store_maker{"sqlite", new_sqlite_store}), store_name);

Flight_submission submission(const std::string& player, const std::string& key) {
  Flight_submission flight;
  flight.player = player;
  flight.flight_key = key;
  flight.replay = "bytes of " + key;
  return flight;
}

// Two services on one file: what one writes, the other reads at once, and a flight one has
// taken the other cannot take.
TEST(Sqlite_store, TwoStoresOnOneFileShareEveryFlight) {
  Scratch_folder folder;
  std::string why;
  const std::unique_ptr<Store> one = open_store(folder.path(), why);
  const std::unique_ptr<Store> two = open_store(folder.path(), why);
  ASSERT_NE(one, nullptr) << why;
  ASSERT_NE(two, nullptr) << why;
  int64_t id = 0;
  ASSERT_TRUE(one->add_flight(submission("ALPHA", "k1"), id));
  int64_t again = 0;
  EXPECT_FALSE(two->add_flight(submission("BRAVO", "k1"), again));
  EXPECT_EQ(again, id);
  const std::optional<Taken_flight> taken = two->take_flight(30);
  ASSERT_TRUE(taken.has_value());
  EXPECT_FALSE(one->take_flight(30).has_value());
  Verdict verdict;
  verdict.verified = true;
  verdict.end = "completed";
  verdict.score = 4200;
  verdict.rules = rules_edition;
  ASSERT_TRUE(two->finish_flight(taken->id, taken->tries, verdict));
  const std::optional<Table_page> page = one->table({1, 0}, rules_edition, 10, "");
  ASSERT_TRUE(page.has_value());
  ASSERT_EQ(page->entries.size(), 1u);
  EXPECT_EQ(page->entries[0].score, 4200);
  EXPECT_EQ(one->counts().verified, 1);
}

// The flights are in the file, not in the store that wrote them.
TEST(Sqlite_store, AStoreOpenedAgainHasEveryFlightAndItsTables) {
  Scratch_folder folder;
  std::string why;
  int64_t id = 0;
  {
    const std::unique_ptr<Store> store = open_store(folder.path(), why);
    ASSERT_NE(store, nullptr) << why;
    ASSERT_TRUE(store->add_flight(submission("ALPHA", "k1"), id));
    ASSERT_TRUE(store->add_flight(submission("ALPHA", "k2"), id));
  }
  const std::unique_ptr<Store> store = open_store(folder.path(), why);
  ASSERT_NE(store, nullptr) << why;
  EXPECT_EQ(store->counts().queued, 2);
  EXPECT_EQ(store->replay_bytes(id), "bytes of k2");
}

TEST(Sqlite_store, AFolderOrFileThatCannotHoldTheStoreIsToldAndOpensNothing) {
  Scratch_folder folder;
  std::ofstream(folder.path() + "/a file") << "not a folder";
  std::filesystem::create_directories(folder.path() + "/garbage");
  std::ofstream(folder.path() + "/garbage/scores.sqlite") << std::string(4096, 'x');
  const struct {
    std::string where;
    const char* told;
  } cases[] = {
      {folder.path() + "/a file", "cannot be made"},
      {folder.path() + "/a file/below", "cannot be made"},
      {folder.path() + "/garbage", "not a database"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    std::string why;
    EXPECT_EQ(open_store(c.where, why), nullptr);
    EXPECT_NE(why.find(c.told), std::string::npos) << why;
  }
}

// How SQLite would read `query` on the store's file: its plan's lines, one per step.
std::string plan_of(const std::string& file, const std::string& query) {
  sqlite3* db = nullptr;
  std::string plan;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + query).c_str(), -1, &statement, nullptr) ==
          SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      plan += reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
      plan += "\n";
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return plan;
}

// A page of a board, every column it shows in the board's order, is read from one index alone,
// never entry by entry from the table (which took eleven cores for 20,000 pages a second): in a
// new file, and in one made with the index of before, which is made again when it is opened.
TEST(Sqlite_store, APageOfABoardIsReadFromItsIndexAlone) {
  const char* const page =
      "SELECT player, neg_score, when_ms, id, flight_difficulty, game_speed, flight_1, flight_2 "
      "FROM entries WHERE rules = 1 AND mission = 1 AND difficulty = 0 AND (neg_score, when_ms, "
      "id) > (-5000, 0, 0) ORDER BY neg_score, when_ms, id LIMIT 100";
  for (const bool index_of_before : {false, true}) {
    SCOPED_TRACE(index_of_before ? "a file with the index of before" : "a new file");
    Scratch_folder folder;
    const std::string file = folder.path() + "/scores.sqlite";
    std::string why;
    ASSERT_NE(open_store(folder.path(), why), nullptr) << why;
    if (index_of_before) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(db,
                             "DROP INDEX entries_pages; CREATE INDEX entries_order ON entries "
                             "(rules, mission, difficulty, neg_score, when_ms, id)",
                             nullptr, nullptr, nullptr),
                SQLITE_OK);
      sqlite3_close(db);
      ASSERT_NE(open_store(folder.path(), why), nullptr) << why;
    }
    const std::string plan = plan_of(file, page);
    EXPECT_NE(plan.find("USING COVERING INDEX"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("entries_order"), std::string::npos) << plan;
  }
}

}  // namespace
