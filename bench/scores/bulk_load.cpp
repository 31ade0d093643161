/*
 * Fills a score store with generated flights by set-based SQL, once for PostgreSQL and once for
 * SQLite. Both loads go in the same order because each step reads the rows of the one before:
 * flights, then each player's best per mission, then totals over the missions, then the counts of
 * every board. Values come from hashes or products of the row number, so a load of the same size
 * gives the same players, missions and scores. A failing statement ends the process on the
 * PostgreSQL side, while the SQLite side hands the error text back to its caller.
 */
#include "bulk_load.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "replay/rules_edition.h"
#include "scores/store/store_opening.h"

namespace {

// The same in SQLite, which has no translate(): "P" and four letters, enough for 456,976.
std::string sqlite_named(const std::string& number) {
  // Base-26 digits, lowest place first: 27 gives 1, 1, 0, 0 and so "PBBAA". The number is put in
  // brackets because callers pass whole expressions.
  std::string name = "'P'";
  for (const char* place : {"1", "26", "676", "17576"}) {
    name += " || char(65 + ((" + number + ") / " + place + ") % 26)";
  }
  return name;
}

// A number of 0 to 65535 that looks random, from the row's number x and a salt. Two of them are
// too alike to make a larger one: the players are x * 7919 modulo a quarter of the flights,
// four flights each.
std::string sqlite_hash(int salt) {
  // Keeps the top 16 bits of a 32-bit product. With x = 1 and salt 1, 2 * 2654435761 modulo
  // 4294967296 is 1013904226, and divided by 65536 that is 15470. Different salts keep mission,
  // difficulty and score of one row apart.
  return "(((x + " + std::to_string(salt) + ") * 2654435761) % 4294967296 / 65536)";
}

}  // namespace

std::string postgres_player_name(const std::string& number) {
  // Each digit maps to one letter, so different numbers keep different names: 407 becomes "PEAH".
  return "'P' || translate((" + number + ")::text, '0123456789', 'ABCDEFGHIJ')";
}

std::string postgres_sql(PGconn* connection, const std::string& text) {
  PGresult* result = PQexec(connection, text.c_str());
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "%s\n%s\n", text.c_str(), PQresultErrorMessage(result));
    std::exit(1);
  }
  // Copied into a string before PQclear, which frees the memory PQgetvalue points into. A
  // statement without rows gives "", and so does an SQL NULL.
  std::string value = PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : "";
  PQclear(result);
  return value;
}

void load_postgres_flights(PGconn* db, int flights) {
  const std::string n = std::to_string(flights);
  // The mask with 2147483647 clears the sign bit of the hash, which could otherwise make the
  // player number negative. The divisor is a quarter of the flights in whole numbers, so fewer
  // than 4 flights would divide by zero and end the process. Flights lie 30 s apart and the last
  // is sent now: of a million, the first is 29,999,970 s old, about 347 days.
  postgres_sql(db,
               "INSERT INTO flights (player, flight_key, replay, mission, difficulty, "
               "game_speed, submitted, state, tries, verified_at, verified, ending, ticks, "
               "enemies, energy, score, rules, game_version, seconds) "
               "SELECT " +
                   postgres_player_name("(hashint4(n) & 2147483647) % (" + n + " / 4)") +
                   ", ('flown ' || n)::bytea, decode(repeat('00', 2000), 'hex'), "
                   "1 + (hashint4(n + 1) & 1), 1 + (hashint4(n + 2) & 65535) % 3, 7, "
                   "now() - (" +
                   n +
                   " - n) * interval '30 s', 'verified', 1, now(), true, "
                   "'completed', 3100, 31, 40, (hashint4(n + 3) & 65535) % 20000, " +
                   std::to_string(rules_edition) + ", 'bench', 0.3 FROM generate_series(1, " + n +
                   ") AS n");
  // The lateral VALUES doubles each flight, once for difficulty 0 (all of them) and once for its
  // own, so a flight at 2 competes on boards 0 and 2. DISTINCT ON keeps the first row of each
  // group, which makes the ORDER BY the ranking rule: highest score, then earliest sent, then
  // lowest id.
  postgres_sql(db,
               "INSERT INTO entries (rules, player, mission, difficulty, score, submitted_us, "
               "flight, flight_difficulty, game_speed) "
               "SELECT DISTINCT ON (rules, player, mission, d) rules, player, mission, d, score, "
               "(extract(epoch FROM submitted) * 1000000)::bigint, id, difficulty, game_speed "
               "FROM flights CROSS JOIN LATERAL (VALUES (0::smallint), (difficulty)) AS b (d) "
               "ORDER BY rules, player, mission, d, score DESC, submitted, id");
  // Totals go in as mission 0. This must run once, while entries holds rows of missions 1 and 2
  // alone, or older totals would be added in. Bests of 12000 and 9000 give 21000, and the later of
  // the two flights supplies id, difficulty and speed. A player with one mission still gets a
  // total, with 0 for the flight of the other.
  postgres_sql(db,
               "INSERT INTO entries (rules, player, mission, difficulty, score, submitted_us, "
               "flight, flight_difficulty, game_speed, mission_1_flight, mission_2_flight) "
               "SELECT rules, player, 0, difficulty, sum(score), max(submitted_us), "
               "(array_agg(flight ORDER BY submitted_us DESC, flight DESC))[1], "
               "(array_agg(flight_difficulty ORDER BY submitted_us DESC, flight DESC))[1], "
               "(array_agg(game_speed ORDER BY submitted_us DESC, flight DESC))[1], "
               "coalesce(max(flight) FILTER (WHERE mission = 1), 0), "
               "coalesce(max(flight) FILTER (WHERE mission = 2), 0) "
               "FROM entries GROUP BY rules, player, difficulty");
  // Runs after both inserts into entries, so that the boards of totals are counted too.
  postgres_sql(db,
               "INSERT INTO board_sizes SELECT rules, mission, difficulty, count(*) FROM entries "
               "GROUP BY rules, mission, difficulty");
  postgres_sql(db, "INSERT INTO flight_counts VALUES ('verified', 0, " + n + ")");
  // VACUUM refuses to run inside a transaction block, so the caller must not have one open. It
  // also means that each statement above is committed by itself, and a failure leaves the earlier
  // ones in place.
  postgres_sql(db, "VACUUM ANALYZE");
}

std::string load_sqlite_flights(const std::string& folder, int flights) {
  std::string why;
  // The store makes its tables; the load then writes into them on a connection of its own.
  if (open_store(folder, why) == nullptr) {
    return why;
  }
  sqlite3* db = nullptr;
  // SQLite usually hands back a handle even when opening fails, so it is closed here too; closing
  // a null one does nothing.
  if (sqlite3_open((folder + "/scores.sqlite").c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return "the store's file cannot be opened";
  }
  // Read once, so that every row counts back from the same instant.
  const int64_t now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
  const std::string n = std::to_string(flights);
  const std::string rules = std::to_string(rules_edition);
  const std::string statements[] = {
      "PRAGMA synchronous = OFF",
      "BEGIN IMMEDIATE",
      "WITH RECURSIVE numbers (x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM numbers WHERE x < " + n +
          ") INSERT INTO flights (id, flight_key, player, replay, mission, difficulty, "
          "game_speed, submitted_ms, state, tries, verified_at_ms, end_state, ticks, enemies, "
          "energy, score, rules, game_version, seconds) SELECT x, 'flown ' || x, " +
          sqlite_named("x * 7919 % (" + n + " / 4)") + ", zeroblob(2000), 1 + " + sqlite_hash(1) +
          " % 2, 1 + " + sqlite_hash(2) + " % 3, 7, " + std::to_string(now_ms) + " - (" + n +
          " - x) * 30000, 'verified', 1, " + std::to_string(now_ms) +
          ", 'completed', 3100, 31, 40, " + sqlite_hash(3) + " % 20000, " + rules +
          ", 'bench', 0.3 FROM numbers",
      // Each player's best of each mission, over every difficulty (0) and at its own.
      "INSERT INTO entries (rules, mission, difficulty, player, neg_score, when_ms, id, "
      "flight_difficulty, game_speed, flight_1, flight_2) SELECT rules, mission, d, player, "
      "-score, submitted_ms, id, difficulty, game_speed, CASE mission WHEN 1 THEN id ELSE 0 END, "
      "CASE mission WHEN 2 THEN id ELSE 0 END FROM (SELECT *, row_number() OVER (PARTITION BY "
      "rules, player, mission, d ORDER BY score DESC, submitted_ms, id) AS place FROM (SELECT "
      "*, 0 AS d FROM flights UNION ALL SELECT *, difficulty AS d FROM flights)) WHERE place = 1",
      // The totals: the best of each mission added up, the newer flight standing for them.
      "INSERT INTO entries (rules, mission, difficulty, player, neg_score, when_ms, id, "
      "flight_difficulty, game_speed, flight_1, flight_2) SELECT rules, 0, difficulty, player, "
      "total, when_ms, id, flight_difficulty, game_speed, f1, f2 FROM (SELECT *, "
      "sum(neg_score) OVER whole AS total, max(flight_1) OVER whole AS f1, max(flight_2) OVER "
      "whole AS f2, row_number() OVER (PARTITION BY rules, difficulty, player ORDER BY when_ms "
      "DESC, id DESC) AS place FROM entries WHERE mission IN (1, 2) WINDOW whole AS (PARTITION "
      "BY rules, difficulty, player)) WHERE place = 1",
      "INSERT INTO board_sizes SELECT rules, mission, difficulty, count(*) FROM entries GROUP BY "
      "rules, mission, difficulty",
      "UPDATE state_counts SET flights = " + n + " WHERE state = 'verified'",
      "COMMIT",
      "ANALYZE",
  };
  // Stops at the first failure, since later statements build on earlier ones. Closing the
  // connection then rolls back an open transaction, so a failure between BEGIN and COMMIT leaves
  // no rows behind.
  for (const std::string& statement : statements) {
    char* error = nullptr;
    if (sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      why = statement.substr(0, 80) + "...: " + (error != nullptr ? error : "failed");
      sqlite3_free(error);
      break;
    }
  }
  sqlite3_close(db);
  return why;
}
