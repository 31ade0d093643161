/*
 * Keeps flights, their verdicts and the boards in PostgreSQL behind the Store interface.
 * open_postgres_store connects once, makes the tables over that connection and hands it to the
 * pool, from which the methods then borrow. A flight enters through add_flight as queued,
 * take_flight leases it under a try number, and finish_flight must bring the same number back to
 * write the verdict, the board entries and the counts in one transaction. Reading goes the other
 * way: table and player fetch entries and pass them through entry_at and shown.
 */
#include "scores/store/postgres_store.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "scores/store/board_entries.h"
#include "scores/store/postgres_connection.h"
#include "scores/store/postgres_schema.h"
#include "scores/store/postgres_statements.h"
#include "scores/store/table_cursor.h"

namespace {

using postgres::Connection;
using postgres::Param;
using postgres::Result;

// A page is one range of an index; this keeps one request from asking for the whole board.
constexpr int most_entries_a_page = 1000;

// The names are those the CHECK on flights.state allows, so a new state has to be added in both
// places. An unknown name throws rather than passing for some other state.
Flight_state state_from(const std::string& name) {
  static const struct {
    const char* name;
    Flight_state state;
  } states[] = {{"queued", Flight_state::queued},
                {"flying", Flight_state::flying},
                {"verified", Flight_state::verified},
                {"rejected", Flight_state::rejected}};
  for (const auto& known : states) {
    if (name == known.name) {
      return known.state;
    }
  }
  throw Store_failure("a flight is in a state the store does not know: " + name);
}

// An entry's columns from `first` on: score, submitted_us, flight, flight_difficulty,
// game_speed, mission_1_flight, mission_2_flight.
Board_entry entry_at(const Result& rows, int row, int first, int mission, int difficulty) {
  // The statements page, player_entries and player_ranks all select these seven columns in this
  // order, starting at column 2. A change to one select list has to be made here and in the other
  // two.
  Board_entry entry;
  entry.mission = mission;
  entry.difficulty = difficulty;
  entry.score = rows.integer(row, first);
  entry.when_us = rows.number(row, first + 1);
  entry.flight = rows.number(row, first + 2);
  entry.flight_difficulty = rows.integer(row, first + 3);
  entry.game_speed = rows.integer(row, first + 4);
  entry.mission_1_flight = rows.number(row, first + 5);
  entry.mission_2_flight = rows.number(row, first + 6);
  return entry;
}

// Turns a stored entry into the row a reader sees; the rank comes from the caller because entries
// do not store it.
Table_entry shown(const Board_entry& entry, const std::string& player, int64_t rank) {
  Table_entry shown;
  shown.rank = rank;
  shown.player = player;
  shown.score = entry.score;
  shown.id = entry.flight;
  shown.difficulty = entry.flight_difficulty;
  shown.game_speed = entry.game_speed;
  // Boards are ordered by microseconds, but readers get whole milliseconds, cut off and not
  // rounded: 1500999 becomes 1500.
  shown.when_ms = entry.when_us / 1000;
  // A mission's entry rests on one flight. The totals (mission 0) list a flight for each mission
  // instead, and 0 means there is none: flights 7 and 0 give the list {7}.
  if (entry.mission != 0) {
    shown.flights = {entry.flight};
    return shown;
  }
  for (const int64_t flight : {entry.mission_1_flight, entry.mission_2_flight}) {
    if (flight != 0) {
      shown.flights.push_back(flight);
    }
  }
  return shown;
}

// The entries' figures as the arrays write_entries takes, a column each.
std::vector<Param> columns_of(const std::vector<Board_entry>& entries) {
  // The order in `row` must match parameters $3 to $11 of write_entries, which are told apart by
  // position alone. Entries for boards (1, 2) and (1, 0) give {1, 1} as the first column and {2,
  // 0} as the second. With no entries there are still nine columns, all empty, so the statement
  // gets its full set of parameters.
  std::vector<int64_t> columns[9];
  for (const Board_entry& e : entries) {
    const int64_t row[9] = {e.mission,    e.difficulty,       e.score,
                            e.when_us,    e.flight,           e.flight_difficulty,
                            e.game_speed, e.mission_1_flight, e.mission_2_flight};
    for (int c = 0; c < 9; ++c) {
      columns[c].push_back(row[c]);
    }
  }
  std::vector<Param> params;
  for (const std::vector<int64_t>& column : columns) {
    params.push_back(postgres::numbers(column));
  }
  return params;
}

// Holds no flights or boards in memory, only the pool and the cursor key, so what another service
// commits shows in the next read.
class Postgres_store final : public Store {
 public:
  Postgres_store(const std::string& url, const Cursor_key& key, std::unique_ptr<Connection> first)
      : pool_(url), key_(key) {
    pool_.give_back(std::move(first));
  }

  // Returns true with the new id, or false with the id of the flight that already has this key, so
  // sending a flight twice adds it once.
  bool add_flight(const Flight_submission& flight, int64_t& id) override {
    return postgres::with_connection(pool_, [&](Connection& c) {
      // The same flight sent at the same moment through another service waits for that one's
      // transaction; should it roll back, this one adds the flight when asked again.
      for (int look = 0; look < 3; ++look) {
        const Result added =
            c.run(statements::add_flight,
                  {postgres::text(flight.player), postgres::bytes(flight.flight_key),
                   postgres::bytes(flight.replay), postgres::number(flight.mission),
                   postgres::number(flight.difficulty), postgres::number(flight.game_speed)});
        if (added.rows() == 1) {
          id = added.number(0, 0);
          return true;
        }
        // No row from the insert means the key was taken. This separate statement sees a row
        // committed while the insert was waiting; if it finds nothing either, the loop tries the
        // insert again.
        const Result found = c.run(statements::flight_by_key, {postgres::bytes(flight.flight_key)});
        if (found.rows() == 1) {
          id = found.number(0, 0);
          return false;
        }
      }
      throw Store_failure("a flight's key is neither free nor taken");
    });
  }

  std::optional<Flight_record> flight(int64_t id) override {
    return postgres::with_connection(pool_, [&](Connection& c) -> std::optional<Flight_record> {
      // The column numbers below follow the select list of statements::flight, so the two must
      // change together.
      const Result row = c.run(statements::flight, {postgres::number(id)});
      if (row.rows() == 0) {
        return std::nullopt;
      }
      Flight_record record;
      record.id = id;
      record.player = row.text(0, 0);
      record.state = state_from(row.text(0, 1));
      record.mission = row.integer(0, 2);
      record.difficulty = row.integer(0, 3);
      record.game_speed = row.integer(0, 4);
      record.submitted_ms = row.number(0, 5);
      // The query turns a missing time into 0, so 0 means no verdict yet. A rejected flight has a
      // time here too.
      record.verified_at_ms = row.number(0, 6);
      // Until finish_flight has run, these are the table's defaults: false, zeros and empty
      // strings.
      Verdict& verdict = record.verdict;
      verdict.verified = row.boolean(0, 7);
      verdict.end = row.text(0, 8);
      verdict.ticks = row.integer(0, 9);
      verdict.enemies = row.integer(0, 10);
      verdict.energy = row.integer(0, 11);
      verdict.score = row.integer(0, 12);
      verdict.reason = row.bytes(0, 13);
      verdict.first_mismatch_tick = row.integer(0, 14);
      verdict.rules = row.integer(0, 15);
      verdict.game_version = row.text(0, 16);
      verdict.seconds = row.real(0, 17);
      return record;
    });
  }

  std::optional<std::string> replay_bytes(int64_t id) override {
    return postgres::with_connection(pool_, [&](Connection& c) -> std::optional<std::string> {
      const Result row = c.run(statements::replay, {postgres::number(id)});
      if (row.rows() == 0) {
        return std::nullopt;
      }
      return row.bytes(0, 0);
    });
  }

  std::optional<Table_page> table(const Board& board, int rules, int limit,
                                  const std::string& cursor) override {
    // 0 is a real board on both axes: the totals, and every difficulty. A board out of range gives
    // an empty page, while nullopt is kept for a cursor that cannot be used.
    if (board.mission < 0 || board.mission > 2 || board.difficulty < 0 || board.difficulty > 3) {
      return Table_page{};
    }
    // The first page starts above every entry there can be.
    int minus_score = std::numeric_limits<int32_t>::min();
    int64_t when_us = std::numeric_limits<int64_t>::min();
    int64_t after_flight = std::numeric_limits<int64_t>::min();
    int64_t rank = 0;
    if (!cursor.empty()) {
      const std::optional<Table_cursor> from = read_cursor(cursor, key_);
      // A cursor holds only for the rules and board it was written for, since its place means
      // nothing in another order. The lowest int32 score is refused because its negation does not
      // fit in an int.
      if (!from || from->rules != rules || from->mission != board.mission ||
          from->difficulty != board.difficulty ||
          from->score == std::numeric_limits<int32_t>::min()) {
        return std::nullopt;
      }
      // The index sorts by negated score. After an entry of 500 the page looks for places beyond
      // -500, so a score of 480, at -480, comes later.
      minus_score = -from->score;
      when_us = from->when_us;
      after_flight = from->id;
      // Ranks go on from the cursor without a new count: after rank 50 the page starts at 51, even
      // if entries have since come in above.
      rank = from->rank;
    }
    // A limit of 0 or less becomes 1, and 5000 becomes 1000.
    const int rows = std::clamp(limit, 1, most_entries_a_page);
    return postgres::with_connection(pool_, [&](Connection& c) -> std::optional<Table_page> {
      // One row more than the page, to know whether another page follows.
      const Result found =
          c.run(statements::page, {postgres::number(rules), postgres::number(board.mission),
                                   postgres::number(board.difficulty),
                                   postgres::number(minus_score), postgres::number(when_us),
                                   postgres::number(after_flight), postgres::number(rows + 1)});
      Table_page page;
      // The LEFT JOIN gives one row even when no entry matches, so the board's size can be read
      // from row 0. The player in that row is null, which ends the loop below before anything is
      // added.
      page.count = found.number(0, 0);
      Board_entry last;
      for (int row = 0; row < found.rows() && row < rows && !found.null(row, 1); ++row) {
        last = entry_at(found, row, 2, board.mission, board.difficulty);
        page.entries.push_back(shown(last, found.text(row, 1), rank + row + 1));
      }
      // The cursor names the last entry shown, not the extra one. With a limit of 2 and three rows
      // found, the next page starts after the second and so opens with the third.
      if (found.rows() > rows) {
        page.next = write_cursor({rules, board.mission, board.difficulty, last.score, last.when_us,
                                  last.flight, page.entries.back().rank},
                                 key_);
      }
      return page;
    });
  }

  // A player without entries gets an empty list. The query sorts the totals (mission 0) after the
  // missions, and the rank is column 9, behind the entry's own seven.
  std::vector<std::pair<Board, Table_entry>> player(const std::string& name, int rules) override {
    return postgres::with_connection(pool_, [&](Connection& c) {
      const Result found =
          c.run(statements::player_ranks, {postgres::number(rules), postgres::text(name)});
      std::vector<std::pair<Board, Table_entry>> entries;
      for (int row = 0; row < found.rows(); ++row) {
        const Board board{found.integer(row, 0), found.integer(row, 1)};
        const Board_entry entry = entry_at(found, row, 2, board.mission, board.difficulty);
        entries.emplace_back(board, shown(entry, name, found.number(row, 9)));
      }
      return entries;
    });
  }

  // Gives nullopt when no flight is free to take. The caller must keep the try number and pass it
  // to finish_flight.
  std::optional<Taken_flight> take_flight(int lease_seconds) override {
    return postgres::with_connection(pool_, [&](Connection& c) -> std::optional<Taken_flight> {
      const Result taken = c.run(statements::take_flight, {postgres::number(lease_seconds)});
      if (taken.rows() == 0) {
        return std::nullopt;
      }
      return Taken_flight{taken.number(0, 0), taken.integer(0, 1), taken.bytes(0, 2)};
    });
  }

  // Returns false when the try no longer holds the flight: taken as try 1, then again as try 2
  // after the lease ran out, a finish with 1 matches no row.
  bool finish_flight(int64_t id, int tries, const Verdict& verdict) override {
    return postgres::with_connection(pool_, [&](Connection& c) {
      // The verdict, the entries, the board sizes and the counts are committed together, so a
      // failure halfway cannot leave a verified flight missing from its boards.
      postgres::Transaction transaction(c);
      const char* state = verdict.verified ? "verified" : "rejected";
      const Result done =
          c.run(statements::finish_flight,
                {postgres::number(id), postgres::number(tries), postgres::text(state),
                 postgres::boolean(verdict.verified), postgres::text(verdict.end),
                 postgres::number(verdict.ticks), postgres::number(verdict.enemies),
                 postgres::number(verdict.energy), postgres::number(verdict.score),
                 postgres::bytes(verdict.reason), postgres::number(verdict.first_mismatch_tick),
                 postgres::number(verdict.rules), postgres::text(verdict.game_version),
                 postgres::real(verdict.seconds)});
      if (done.rows() == 0) {
        return false;
      }
      const std::string player = done.text(0, 0);
      Board_change change;
      // Other flights leave `change` empty, so they touch no board, but they still go on to
      // write_entries for the counts.
      if (verdict.verified && verdict.end == "completed") {
        // Has to come before player_entries is read, so that the read sees what the lock's last
        // holder committed.
        c.run(statements::lock_player, {postgres::text(player)});
        Board_entry flight;
        flight.mission = done.integer(0, 1);
        flight.flight_difficulty = done.integer(0, 2);
        flight.game_speed = done.integer(0, 3);
        // This is when the flight was sent, not when it was verified. Of two equal scores the one
        // sent earlier stands higher, whichever was verified first.
        flight.when_us = done.number(0, 4);
        flight.score = verdict.score;
        flight.flight = id;
        const Result kept = c.run(statements::player_entries,
                                  {postgres::number(verdict.rules), postgres::text(player),
                                   postgres::number(flight.flight_difficulty)});
        std::vector<Board_entry> entries;
        for (int row = 0; row < kept.rows(); ++row) {
          entries.push_back(entry_at(kept, row, 2, kept.integer(row, 0), kept.integer(row, 1)));
        }
        change = enter_flight(entries, flight);
      }
      // The parameters go in as $1 to $14: rules and player, nine columns of entries, two columns
      // of new boards, then the state.
      std::vector<Param> params = {postgres::number(verdict.rules), postgres::text(player)};
      for (Param& column : columns_of(change.written)) {
        params.push_back(std::move(column));
      }
      // Only the mission and difficulty columns are needed here: each new board just has its size
      // raised by one.
      std::vector<Param> fresh = columns_of(change.fresh);
      params.push_back(std::move(fresh[0]));
      params.push_back(std::move(fresh[1]));
      params.push_back(postgres::text(state));
      // Runs for every finished flight, since it also moves one from queued to its final state in
      // the counts. The slot may differ from the one that added the flight: added in slot 5 and
      // finished in slot 9, the queued rows hold 1 and -1, which sum to 0.
      c.run(statements::write_entries, params);
      transaction.commit();
      return true;
    });
  }

  // Flights being flown are counted as queued, because take_flight does not touch flight_counts. A
  // single slot can be negative; only the sum over slots has a meaning.
  Flight_counts counts() override {
    return postgres::with_connection(pool_, [&](Connection& c) {
      const Result found = c.run(statements::counts, {});
      Flight_counts counts;
      for (int row = 0; row < found.rows(); ++row) {
        const Flight_state state = state_from(found.text(row, 0));
        const int64_t flights = found.number(row, 1);
        (state == Flight_state::verified   ? counts.verified
         : state == Flight_state::rejected ? counts.rejected
                                           : counts.queued) += flights;
      }
      return counts;
    });
  }

 private:
  postgres::Pool pool_;
  const Cursor_key key_;
};

}  // namespace

std::unique_ptr<Store> open_postgres_store(const std::string& url, std::string& why) {
  std::unique_ptr<Connection> first = Connection::open(url, why);
  if (first == nullptr) {
    return nullptr;
  }
  try {
    const Cursor_key key = make_tables(*first);
    return std::make_unique<Postgres_store>(url, key, std::move(first));
  } catch (const Store_failure& failure) {
    // A database that answers but whose tables or key fail is reported like one that cannot be
    // reached: nullptr and a reason.
    why = failure.what();
    return nullptr;
  }
}
