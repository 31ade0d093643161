// The store on a real PostgreSQL server: every store's cases, and what only a database shared
// by several services and verifiers brings.

#include "scores/store/postgres_store.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "replay/rules_edition.h"
#include "scores/postgres_fixture.h"
#include "scores/store/postgres_connection.h"
#include "scores/store_test.h"

namespace {

// Callers get a reference, so there is no way to hand back a missing server: the reason is
// reported and the whole test process aborts.
Postgres_server& server() {
  std::string why;
  Postgres_server* server = Postgres_server::shared(why);
  if (server == nullptr) {
    ADD_FAILURE() << "no PostgreSQL server: " << why;
    std::abort();
  }
  return *server;
}

// The check is an EXPECT because ASSERT cannot be used in a function that returns a value. On
// failure the caller gets an empty URL and a failure already recorded.
std::string fresh_database() {
  std::string why;
  const std::string url = server().fresh_database(why);
  EXPECT_NE(url, "") << why;
  return url;
}

// May return nullptr after recording the failure, so a test asserts on the result before using it.
std::unique_ptr<Store> store_at(const std::string& url) {
  std::string why;
  std::unique_ptr<Store> store = open_postgres_store(url, why);
  EXPECT_NE(store, nullptr) << "the store did not open: " << why;
  return store;
}

std::unique_ptr<Store> fresh_postgres_store() {
  return store_at(fresh_database());
}

// Runs the cases of Store_test against this store too, with fresh_postgres_store as the maker,
// which gives every store it makes a new empty database.
INSTANTIATE_TEST_SUITE_P(PostgreSQL, Store_test,
                         ::testing::Values(Store_maker{"PostgreSQL", fresh_postgres_store}),
                         store_name);

// Takes what follows the last slash: a URL ending in /velmo_test_3 gives velmo_test_3, the name
// that pg_stat_activity lists.
std::string database_of(const std::string& url) {
  return url.substr(url.rfind('/') + 1);
}

// The replay is built from the key alone, so a test can call this again with the same key to know
// which bytes the store should return.
Flight_submission sent(const std::string& player, const std::string& key, int mission = 1,
                       int difficulty = 1) {
  Flight_submission flight;
  flight.player = player;
  flight.flight_key = key;
  flight.replay = "VELMORPL " + key;
  flight.mission = mission;
  flight.difficulty = difficulty;
  return flight;
}

Verdict completed(int score) {
  Verdict verdict;
  verdict.verified = true;
  verdict.end = "completed";
  verdict.score = score;
  // The tests ask for tables of this same edition, so the finished flights are looked up under the
  // edition they were judged by.
  verdict.rules = rules_edition;
  verdict.game_version = "test";
  return verdict;
}

// Takes a flight through its whole life: added, taken, finished as verified. The queue must be
// empty beforehand, since take_flight does not say which flight it wants and the check expects the
// one just added.
int64_t flown(Store& store, const Flight_submission& flight, int score) {
  int64_t id = 0;
  EXPECT_TRUE(store.add_flight(flight, id));
  const std::optional<Taken_flight> taken = store.take_flight(30);
  EXPECT_TRUE(taken.has_value() && taken->id == id);
  EXPECT_TRUE(taken.has_value() && store.finish_flight(id, taken->tries, completed(score)));
  return id;
}

std::vector<std::string> players_of(const Table_page& page) {
  std::vector<std::string> players;
  for (const Table_entry& entry : page.entries) {
    players.push_back(entry.player);
  }
  return players;
}

// Every entry of a board, page after page of `limit`.
std::vector<Table_entry> whole_board(Store& store, Board board, int limit) {
  std::vector<Table_entry> entries;
  std::string cursor;
  // The bound of 100 pages keeps a cursor that never comes back empty from looping for ever. A
  // board longer than 100 times limit would be cut short without a failure.
  for (int pages = 0; pages < 100; ++pages) {
    const std::optional<Table_page> page = store.table(board, rules_edition, limit, cursor);
    EXPECT_TRUE(page.has_value());
    if (!page) {
      break;
    }
    entries.insert(entries.end(), page->entries.begin(), page->entries.end());
    cursor = page->next;
    if (cursor.empty()) {
      break;
    }
  }
  return entries;
}

// Returns -1 when the player has no entry on the board, which keeps that apart from a real score
// of 0.
int totals_of(Store& store, const std::string& player, Board board) {
  for (const auto& [on, entry] : store.player(player, rules_edition)) {
    if (on.mission == board.mission && on.difficulty == board.difficulty) {
      return entry.score;
    }
  }
  return -1;
}

TEST(Postgres_store_test, TwoServicesOnOneDatabaseServeTheSameTables) {
  const std::string url = fresh_database();
  const std::unique_ptr<Store> one = store_at(url);
  const std::unique_ptr<Store> other = store_at(url);
  ASSERT_TRUE(one && other);

  int64_t id = 0;
  ASSERT_TRUE(one->add_flight(sent("ALPHA", "a1"), id));
  int64_t again = 0;
  // The key alone makes a flight a duplicate: another player sending a1 through the other service
  // gets false, and the id of the first flight.
  EXPECT_FALSE(other->add_flight(sent("BRAVO", "a1"), again)) << "the same flight, elsewhere";
  EXPECT_EQ(again, id);
  const std::optional<Taken_flight> taken = other->take_flight(30);
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->id, id);
  EXPECT_FALSE(one->take_flight(30).has_value()) << "taken through the other service";
  EXPECT_TRUE(one->finish_flight(id, taken->tries, completed(5000)));
  EXPECT_EQ(other->flight(id)->state, Flight_state::verified);

  flown(*other, sent("BRAVO", "b1"), 4000);
  flown(*one, sent("CHARLIE", "c1"), 3000);
  // Board {1, 0} is mission 1 over all difficulties. With a limit of 2 the third player falls on
  // the next page, whose rank must go on from the first page and be 3.
  const std::optional<Table_page> first = one->table({1, 0}, rules_edition, 2, "");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(players_of(*first), (std::vector<std::string>{"ALPHA", "BRAVO"}));
  const std::optional<Table_page> second = other->table({1, 0}, rules_edition, 2, first->next);
  ASSERT_TRUE(second.has_value()) << "a cursor of one service reads on the other";
  EXPECT_EQ(players_of(*second), std::vector<std::string>{"CHARLIE"});
  EXPECT_EQ(second->entries[0].rank, 3);
  EXPECT_EQ(other->counts().verified, 3);
}

// Sixteen verifiers of two services at once: each flight is taken once, and the boards come
// out as if the flights had been flown one by one.
// The connections of the database `url` this moment, this one's own left out.
int sessions_of(const std::string& url) {
  PGconn* db = PQconnectdb(url.c_str());
  PGresult* result = PQexec(db,
                            "SELECT count(*) FROM pg_stat_activity WHERE datname = "
                            "current_database() AND pid <> pg_backend_pid()");
  // A failed query gives -1, which can never match an expected number of connections.
  const int count =
      PQresultStatus(result) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(result, 0, 0)) : -1;
  PQclear(result);
  PQfinish(db);
  return count;
}

// A service's threads past the pool's turns wait for one instead of opening more connections,
// which a server takes only so many of (a stock one 100, for every service and verifier).
TEST(Postgres_store_test, ThreadsPastThePoolsTurnsWaitInsteadOfOpeningMoreConnections) {
  const std::string url = fresh_database();
  postgres::Pool pool(url, 3);
  // Every callback blocks on this promise, so a thread that gets a connection keeps it until the
  // test lets go. With 8 threads and 3 turns, 3 are at work and 5 wait.
  std::promise<void> go;
  const std::shared_future<void> released = go.get_future().share();
  std::atomic<int> at_work{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      postgres::with_connection(pool, [&](postgres::Connection&) {
        ++at_work;
        released.wait();
        return 0;
      });
    });
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Running out of time is no failure here: the loop just ends, and the checks after it report the
  // numbers reached.
  while ((at_work < 3 || pool.waiting() < 5) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // EXPECT and not ASSERT from here to the joins: returning early would destroy joinable threads,
  // which ends the process, and would leave them blocked on the promise.
  EXPECT_EQ(at_work, 3);
  EXPECT_EQ(pool.waiting(), 5u);
  EXPECT_EQ(sessions_of(url), 3);
  go.set_value();
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(at_work, 8);
  EXPECT_LE(pool.open(), 3u);
}

TEST(Postgres_store_test, VerifiersOnTheirOwnConnectionsNeverTakeAFlightTwice) {
  const std::string url = fresh_database();
  const std::unique_ptr<Store> services[] = {store_at(url), store_at(url)};
  ASSERT_TRUE(services[0] && services[1]);
  // 40 players, each with 10 flights over both missions and the three difficulties.
  struct Sent {
    std::string player;
    int mission, difficulty, score;
  };
  std::map<int64_t, Sent> flights;
  for (int i = 0; i < 400; ++i) {
    // The index spreads the flights without randomness. For i = 130 the name is P, K (130 % 20 =
    // 10), A (130 % 40 / 20 = 0), on mission 2 (130 / 40 = 3, odd) at difficulty 2 (130 / 80 = 1),
    // with score 130 * 7919 % 5000 = 4470.
    const Sent flight{"P" + std::string(1, 'A' + i % 20) + std::string(1, 'A' + i % 40 / 20),
                      1 + i / 40 % 2, 1 + i / 80 % 3, i * 7919 % 5000};
    int64_t id = 0;
    ASSERT_TRUE(services[i % 2]->add_flight(
        sent(flight.player, "k" + std::to_string(i), flight.mission, flight.difficulty), id));
    flights[id] = flight;
  }
  std::mutex lock;
  // A multiset keeps repeats, so a flight taken twice makes it larger than the set built from it
  // after the joins.
  std::multiset<int64_t> taken;
  std::atomic<bool> go{false};
  std::vector<std::thread> verifiers;
  for (int v = 0; v < 16; ++v) {
    verifiers.emplace_back([&, v] {
      Store& store = *services[v % 2];
      while (!go) {
        std::this_thread::yield();
      }
      // All flights are added before go is set, so an empty answer means that none is left to
      // take, and the verifier stops. The map of flights is no longer changed by then, so it is
      // read without the lock.
      while (const std::optional<Taken_flight> flight = store.take_flight(60)) {
        {
          const std::lock_guard<std::mutex> hold(lock);
          taken.insert(flight->id);
        }
        EXPECT_TRUE(store.finish_flight(flight->id, flight->tries,
                                        completed(flights.at(flight->id).score)));
      }
    });
  }
  go = true;
  for (std::thread& verifier : verifiers) {
    verifier.join();
  }
  EXPECT_EQ(taken.size(), flights.size());
  EXPECT_EQ(std::set<int64_t>(taken.begin(), taken.end()).size(), taken.size()) << "taken twice";
  const Flight_counts counts = services[0]->counts();
  EXPECT_EQ(counts.queued, 0);
  EXPECT_EQ(counts.verified, static_cast<int64_t>(flights.size()));

  // Each player's best of each mission at each difficulty (0 for all), and their totals.
  std::map<std::string, std::map<std::pair<int, int>, int>> best;
  for (const auto& [id, flight] : flights) {
    // Each flight counts on two boards of its mission: the one for all difficulties and the one
    // for its own. The starting -1 lies below every score, so a score of 0 still replaces it.
    for (const int difficulty : {0, flight.difficulty}) {
      int& kept = best[flight.player].try_emplace({flight.mission, difficulty}, -1).first->second;
      kept = std::max(kept, flight.score);
    }
  }
  std::map<std::pair<int, int>, int64_t> sizes;
  for (auto& [player, boards] : best) {
    for (const int difficulty : {0, 1, 2, 3}) {
      // -1 means that the player has flown neither mission at this difficulty and gets no totals
      // entry. One mission is enough for one: bests of 1200 and 800 give 2000, and 1200 alone
      // gives 1200.
      int sum = -1;
      for (const int mission : {1, 2}) {
        const auto found = boards.find({mission, difficulty});
        if (found != boards.end()) {
          ++sizes[found->first];
          sum = std::max(sum, 0) + found->second;
        }
      }
      if (sum >= 0) {
        // Totals are stored as mission 0. The search above looks only for missions 1 and 2, so a
        // sum is never added into another sum.
        boards[{0, difficulty}] = sum;
        ++sizes[{0, difficulty}];
      }
    }
  }
  for (const auto& [board, size] : sizes) {
    const Board on{board.first, board.second};
    const std::optional<Table_page> page = services[1]->table(on, rules_edition, 5, "");
    ASSERT_TRUE(page.has_value());
    // The count is the size of the whole board, not of the page, which holds at most 5 entries.
    EXPECT_EQ(page->count, size) << board.first << "/" << board.second;
    // Walking the board in pages of 7 makes the cursors carry it across several pages even for a
    // board of all 40 players.
    for (const Table_entry& entry : whole_board(*services[1], on, 7)) {
      EXPECT_EQ(entry.score, best[entry.player][board])
          << entry.player << " on " << board.first << "/" << board.second;
    }
  }
}

// The server ends every connection of the database (as a restart or a failover does): each of
// the store's methods opens a new one and does its work.
TEST(Postgres_store_test, EveryMethodSurvivesItsConnectionsBeingDropped) {
  const std::string url = fresh_database();
  const std::unique_ptr<Store> store = store_at(url);
  ASSERT_NE(store, nullptr);
  // Several connections in the pool, as several threads leave them.
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20; ++i) {
        store->counts();
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  int64_t id = 0;
  int tries = 0;
  // The order matters: add_flight sets the id that the later calls use, and take_flight sets the
  // tries that finish_flight must hand back. One verified flight on mission 1 at difficulty 1 then
  // gives the player four entries: that mission and the totals, each for all difficulties and for
  // difficulty 1.
  const struct Call {
    const char* method;
    std::function<bool()> works;
  } calls[] = {
      {"add_flight", [&] { return store->add_flight(sent("ALPHA", "a1"), id); }},
      {"flight", [&] { return store->flight(id).has_value(); }},
      {"replay_bytes", [&] { return store->replay_bytes(id) == sent("ALPHA", "a1").replay; }},
      {"take_flight",
       [&] {
         const std::optional<Taken_flight> taken = store->take_flight(30);
         tries = taken ? taken->tries : 0;
         return taken.has_value();
       }},
      {"finish_flight", [&] { return store->finish_flight(id, tries, completed(2500)); }},
      {"table",
       [&] {
         return store->table({1, 0}, rules_edition, 10, "")->count == 1;
       }},
      {"player", [&] { return store->player("ALPHA", rules_edition).size() == 4; }},
      {"counts", [&] { return store->counts().verified == 1; }},
  };
  for (const Call& call : calls) {
    // Done before every call and waited for, so that no method profits from a connection which the
    // one before it has reopened.
    const std::string ended = server().end_sessions(database_of(url));
    ASSERT_EQ(ended, "");
    bool works = false;
    // An exception is turned into a failure that names the method, and the remaining methods still
    // get their turn.
    try {
      works = call.works();
    } catch (const std::exception& failure) {
      ADD_FAILURE() << call.method << " threw: " << failure.what();
    }
    EXPECT_TRUE(works) << call.method;
  }
}

TEST(Postgres_store_test, ServicesStartingAtOnceOnANewDatabaseAllOpenIt) {
  // Each round needs a new database, since only the first opening finds one without tables. Four
  // rounds give the race more chances to show.
  for (int round = 0; round < 4; ++round) {
    const std::string url = fresh_database();
    std::atomic<bool> go{false};
    // Each thread writes only its own slot of the two vectors, which are sized beforehand and
    // never grow, so no lock is needed.
    std::vector<std::unique_ptr<Store>> stores(8);
    std::vector<std::string> whys(stores.size());
    std::vector<std::thread> starting;
    for (size_t s = 0; s < stores.size(); ++s) {
      starting.emplace_back([&, s] {
        while (!go) {
          std::this_thread::yield();
        }
        stores[s] = open_postgres_store(url, whys[s]);
      });
    }
    go = true;
    for (std::thread& thread : starting) {
      thread.join();
    }
    for (size_t s = 0; s < stores.size(); ++s) {
      ASSERT_NE(stores[s], nullptr) << "round " << round << ": " << whys[s];
    }
    // All of them on one set of tables, with one key of the cursors.
    flown(*stores[0], sent("ALPHA", "a1"), 100);
    flown(*stores[1], sent("BRAVO", "b1"), 90);
    const std::optional<Table_page> first = stores[2]->table({1, 0}, rules_edition, 1, "");
    ASSERT_TRUE(first.has_value());
    // The cursor made by one store is read by another: this works only if all eight ended up with
    // the same cursor key, whichever of them created it.
    const std::optional<Table_page> second =
        stores[7]->table({1, 0}, rules_edition, 1, first->next);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(players_of(*second), std::vector<std::string>{"BRAVO"});
  }
}

// Waits until `waiting` sessions of `database` wait on a lock, for at most a minute.
bool sessions_wait(const std::string& database, int waiting) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  PGconn* look = PQconnectdb(server().url(database).c_str());
  bool seen = false;
  while (!seen && std::chrono::steady_clock::now() < deadline) {
    PGresult* result = PQexec(look,
                              "SELECT count(*) FROM pg_stat_activity WHERE datname = "
                              "current_database() AND wait_event_type = 'Lock'");
    // At least, not exactly, the wanted number: the query counts every session of the database
    // that waits on a lock. A failed query counts as not seen yet and is tried again until the
    // deadline.
    seen =
        PQresultStatus(result) == PGRES_TUPLES_OK && std::atoi(PQgetvalue(result, 0, 0)) >= waiting;
    PQclear(result);
  }
  PQfinish(look);
  return seen;
}

// Two flights of one player, of the two missions, finishing at the same moment: each adds up
// the totals from the entries of both missions, and must see the other's.
TEST(Postgres_store_test, TwoMissionsFinishedAtOnceBothCountInTheTotals) {
  const std::string url = fresh_database();
  const std::unique_ptr<Store> store = store_at(url);
  ASSERT_NE(store, nullptr);
  // These two flights put the player on the totals boards first, so that there are rows for the
  // other session to lock.
  flown(*store, sent("ALPHA", "a1", 1), 1000);
  flown(*store, sent("ALPHA", "a2", 2), 1000);
  int64_t ids[2];
  std::optional<Taken_flight> taken[2];
  for (int m = 0; m < 2; ++m) {
    ASSERT_TRUE(store->add_flight(sent("ALPHA", "b" + std::to_string(m), m + 1), ids[m]));
    // Taken right after it is added, while it is the only flight queued, so taken[m] belongs to
    // mission m + 1.
    taken[m] = store->take_flight(60);
    ASSERT_TRUE(taken[m].has_value());
  }
  // Another session holds the player's totals, so that both finishing flights are under way
  // at once when it lets go.
  PGconn* holder = PQconnectdb(url.c_str());
  ASSERT_EQ(PQstatus(holder), CONNECTION_OK);
  PQclear(PQexec(holder, "BEGIN"));
  // Mission 0 marks the totals, so this locks the player's totals rows until the COMMIT and leaves
  // the entries of each mission free.
  PGresult* held = PQexec(holder, "SELECT 1 FROM entries WHERE mission = 0 FOR UPDATE");
  ASSERT_EQ(PQresultStatus(held), PGRES_TUPLES_OK) << PQresultErrorMessage(held);
  PQclear(held);
  std::vector<std::thread> finishing;
  for (int m = 0; m < 2; ++m) {
    finishing.emplace_back([&, m] {
      EXPECT_TRUE(store->finish_flight(taken[m]->id, taken[m]->tries, completed(3000 + 1000 * m)));
    });
  }
  // The result is kept and asserted only after the commit and the joins. Asserting here would
  // leave the lock held and the threads unjoined.
  const bool both_waited = sessions_wait(database_of(url), 2);
  PQclear(PQexec(holder, "COMMIT"));
  PQfinish(holder);
  for (std::thread& thread : finishing) {
    thread.join();
  }
  ASSERT_TRUE(both_waited);
  // The new bests are 3000 and 4000. A finish that missed the other's entry would add an old 1000
  // instead, leaving 4000 or 5000 if it wrote last.
  EXPECT_EQ(totals_of(*store, "ALPHA", {0, 0}), 7000);
  EXPECT_EQ(totals_of(*store, "ALPHA", {0, 1}), 7000);
}

TEST(Postgres_store_test, ADatabaseThatCannotBeReachedIsSaidSo) {
  // Three different ways to fail: a port where no server is expected, a running server without
  // that database, and a URL that cannot be parsed. Each must give nullptr and a reason, not an
  // exception.
  for (const std::string& url :
       {std::string("postgresql://velmo@127.0.0.1:1/none"), server().url("no_such_database"),
        std::string("postgresql://velmo@[")}) {
    std::string why;
    EXPECT_EQ(open_postgres_store(url, why), nullptr) << url;
    EXPECT_NE(why, "") << url;
  }
}

}  // namespace
