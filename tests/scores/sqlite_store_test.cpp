// The store in a SQLite file: the cases every store must pass, and what only a file shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>

#include "replay/rules_edition.h"
#include "scores/scratch_folder.h"
#include "scores/store/sqlite_store.h"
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

}  // namespace
