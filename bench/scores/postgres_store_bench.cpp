// The world table's store on PostgreSQL under load: pages of a table of a million flights, a
// player's entries with their ranks, and verifiers taking and finishing flights four and sixteen
// at once. Runs on a server of its own that keeps every commit on disk, as a real one does.
//
//   velmo-scores-postgres-bench [--flights N] [--queue N] [--fast]
//
// --fast runs the server as the tests do (nothing waits for the disk).

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bulk_load.h"
#include "replay/rules_edition.h"
#include "scores/postgres_fixture.h"
#include "scores/store/postgres_store.h"
#include "scores/store/table_cursor.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// `count` queued flights of players of the table, each to enter or better their entries.
void queue(PGconn* db, int count, int players, int round) {
  const std::string tag = std::to_string(round);
  postgres_sql(db,
               "INSERT INTO flights (player, flight_key, replay, mission, difficulty, game_speed) "
               "SELECT " +
                   postgres_player_name("(hashint4(n + " + tag + "000000) & 2147483647) % " +
                                        std::to_string(players)) +
                   ", ('queued " + tag +
                   " ' || n)::bytea, decode(repeat('00', 2000), 'hex'), "
                   "1 + (n & 1), 1 + n % 3, 7 FROM generate_series(1, " +
                   std::to_string(count) + ") AS n");
  postgres_sql(db,
               "INSERT INTO flight_counts VALUES ('queued', 1, " + std::to_string(count) +
                   ") ON CONFLICT (state, slot) DO UPDATE SET flights = flight_counts.flights + " +
                   std::to_string(count));
  postgres_sql(db, "VACUUM ANALYZE flights");
}

struct Spread {
  double p50, p99, most;
};

Spread spread_of(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const auto at = [&](double share) {
    return times[std::min(times.size() - 1, static_cast<size_t>(share * times.size()))];
  };
  return {at(0.5), at(0.99), times.back()};
}

void print(const char* what, size_t samples, const Spread& spread) {
  std::printf("%-48s %6zu samples  p50 %7.3f ms  p99 %7.3f ms  most %7.3f ms\n", what, samples,
              spread.p50, spread.p99, spread.most);
}

// Pages of `limit` entries that start at places picked at random across the board, through
// cursors signed with the store's own key, as a player paging deep into the table would have.
void time_pages(Store& store, PGconn* db, const Board& board, int limit, int samples) {
  const Cursor_key key =
      *cursor_key_from_hex(postgres_sql(db, "SELECT value FROM store_keys WHERE name = 'cursor'"));
  const std::string where = "rules = " + std::to_string(rules_edition) +
                            " AND mission = " + std::to_string(board.mission) +
                            " AND difficulty = " + std::to_string(board.difficulty);
  const int64_t size =
      std::atoll(postgres_sql(db, "SELECT count(*) FROM entries WHERE " + where).c_str());
  // Every so many-th entry of the board, in one pass over it, taken in a shuffled order.
  const int64_t step = std::max<int64_t>(1, (size - limit) / samples);
  const std::string places =
      "SELECT rank, score, submitted_us, flight FROM (SELECT row_number() "
      "OVER (ORDER BY minus_score, submitted_us, flight) AS rank, score, "
      "submitted_us, flight FROM entries WHERE " +
      where + ") AS board WHERE rank % " + std::to_string(step) + " = 0 AND rank < " +
      std::to_string(size - limit);
  PGresult* rows = PQexec(db, places.c_str());
  std::vector<std::string> cursors;
  for (int row = 0; row < PQntuples(rows) && row < samples; ++row) {
    cursors.push_back(
        write_cursor({rules_edition, board.mission, board.difficulty,
                      std::atoi(PQgetvalue(rows, row, 1)), std::atoll(PQgetvalue(rows, row, 2)),
                      std::atoll(PQgetvalue(rows, row, 3)), std::atoll(PQgetvalue(rows, row, 0))},
                     key));
  }
  PQclear(rows);
  std::shuffle(cursors.begin(), cursors.end(), std::mt19937_64(42));
  std::vector<double> first, deep;
  for (const std::string& cursor : cursors) {
    auto start = Clock::now();
    const std::optional<Table_page> page = store.table(board, rules_edition, limit, cursor);
    deep.push_back(milliseconds_since(start));
    if (!page || page->entries.empty()) {
      std::fprintf(stderr, "a page came back empty\n");
      std::exit(1);
    }
    start = Clock::now();
    store.table(board, rules_edition, limit, "");
    first.push_back(milliseconds_since(start));
  }
  char what[100];
  std::snprintf(what, sizeof what, "table(%d/%d) first page of %d (of %lld)", board.mission,
                board.difficulty, limit, static_cast<long long>(size));
  print(what, first.size(), spread_of(first));
  std::snprintf(what, sizeof what, "table(%d/%d) page of %d deep in the board", board.mission,
                board.difficulty, limit);
  print(what, deep.size(), spread_of(deep));
}

void time_players(Store& store, PGconn* db, int players, int samples) {
  std::mt19937_64 random(7);
  std::vector<double> times;
  for (int s = 0; s < samples; ++s) {
    const std::string name = postgres_sql(
        db, "SELECT " +
                postgres_player_name(std::to_string(random() % static_cast<uint64_t>(players))));
    const auto start = Clock::now();
    store.player(name, rules_edition);
    times.push_back(milliseconds_since(start));
  }
  print("player() of a player picked at random", times.size(), spread_of(times));
}

// Verifiers that take and finish flights as fast as the store lets them (flying one again is
// left out): how many flights a second the store writes.
void time_verifiers(Store& store, int workers, int flights) {
  std::atomic<int> finished{0};
  std::vector<std::thread> verifiers;
  std::vector<std::vector<double>> times(workers);
  const auto start = Clock::now();
  for (int w = 0; w < workers; ++w) {
    verifiers.emplace_back([&, w] {
      while (true) {
        const auto took = Clock::now();
        const std::optional<Taken_flight> flight = store.take_flight(60);
        if (!flight) {
          return;
        }
        Verdict verdict;
        verdict.verified = true;
        verdict.end = "completed";
        verdict.score = static_cast<int>(flight->id * 7919 % 20000);
        verdict.rules = rules_edition;
        verdict.game_version = "bench";
        if (store.finish_flight(flight->id, flight->tries, verdict)) {
          ++finished;
        }
        times[w].push_back(milliseconds_since(took));
      }
    });
  }
  for (std::thread& verifier : verifiers) {
    verifier.join();
  }
  const double seconds = milliseconds_since(start) / 1000;
  std::vector<double> all;
  for (const std::vector<double>& some : times) {
    all.insert(all.end(), some.begin(), some.end());
  }
  char what[100];
  std::snprintf(what, sizeof what, "take+finish, %d workers: %.0f flights/s", workers,
                finished / seconds);
  print(what, all.size(), spread_of(all));
  if (finished != flights) {
    std::fprintf(stderr, "%d of %d flights finished\n", finished.load(), flights);
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int flights = 1000000;
  int queued = 20000;
  bool fast = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--flights") == 0 && i + 1 < argc) {
      flights = std::max(1000, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--queue") == 0 && i + 1 < argc) {
      queued = std::max(100, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--fast") == 0) {
      fast = true;
    } else {
      std::fprintf(stderr, "usage: %s [--flights N] [--queue N] [--fast]\n", argv[0]);
      return 2;
    }
  }
  std::string why;
  const std::unique_ptr<Postgres_server> server = Postgres_server::start(!fast, why);
  if (server == nullptr) {
    std::fprintf(stderr, "no PostgreSQL server: %s\n", why.c_str());
    return 1;
  }
  const std::string url = server->fresh_database(why);
  const std::unique_ptr<Store> store = url.empty() ? nullptr : open_postgres_store(url, why);
  PGconn* db = PQconnectdb(url.c_str());
  if (store == nullptr || PQstatus(db) != CONNECTION_OK) {
    std::fprintf(stderr, "no store: %s\n", why.c_str());
    return 1;
  }
  std::printf("server: %s\n",
              fast ? "commits not waited for (as the tests run it)" : "every commit on disk");
  auto start = Clock::now();
  load_postgres_flights(db, flights);
  std::printf("%d flights and their boards loaded in %.1f s\n", flights,
              milliseconds_since(start) / 1000);
  const int players = flights / 4;
  const int samples = std::min(2000, flights / 10);
  for (const Board& board : {Board{1, 0}, Board{0, 0}, Board{2, 3}}) {
    time_pages(*store, db, board, 50, samples);
  }
  // Each rank is a count over the board above the player: far fewer samples do.
  time_players(*store, db, players, samples / 4);
  int round = 0;
  for (const int workers : {4, 16}) {
    queue(db, queued, players, ++round);
    time_verifiers(*store, workers, queued);
  }
  PQfinish(db);
  return 0;
}
