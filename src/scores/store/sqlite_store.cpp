/*
 * Keeps flights and their boards in one SQLite file and serves store calls from a small pool of
 * connections. A flight comes in through add_flight, goes out under a lease from take_flight and
 * gets its verdict in finish_flight, which updates the counts and, for a verified completed
 * flight, the boards in the same transaction. Pages, ranks and counts are read from those kept
 * tables, without going over the flights. prepare() has to run before the other methods, since it
 * makes the tables and loads the key for page cursors. Each method borrows one connection and
 * hands it to its helpers.
 */
#include "scores/store/sqlite_store.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <vector>

#include "scores/store/sqlite_connection.h"
#include "scores/store/table_cursor.h"

namespace {

// Part of the path every process opens: under another name a service would start an empty store
// beside the old one.
constexpr const char* file_name = "scores.sqlite";
// Must equal the value the schema inserts into `about`. INSERT OR IGNORE leaves a value already in
// the file alone, so prepare() can tell a file of another edition by the difference.
constexpr const char* schema_edition = "1";
// Connections open at once: more threads than this wait for one (a read takes well under a
// millisecond), which keeps the page caches of a busy service to a few dozen MB.
constexpr size_t most_connections = 16;

// `flights` holds every flight sent, in the state it is in; `entries` each player's best of each
// board, kept as flights are verified so that a page of a board over a million flights is a walk
// along an index; `board_sizes` and `state_counts` the counts that would otherwise be a count of
// every row. The boards order by (neg_score, when_ms, id), all ascending: best first, then who
// sent first, then the older flight.
const char* const schema = R"sql(
CREATE TABLE IF NOT EXISTS about (name TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
INSERT OR IGNORE INTO about VALUES ('schema', '1');
CREATE TABLE IF NOT EXISTS flights (
  id INTEGER PRIMARY KEY,
  flight_key TEXT NOT NULL UNIQUE,
  player TEXT NOT NULL,
  replay BLOB NOT NULL,
  mission INTEGER NOT NULL,
  difficulty INTEGER NOT NULL,
  game_speed INTEGER NOT NULL,
  submitted_ms INTEGER NOT NULL,
  state TEXT NOT NULL DEFAULT 'queued',
  tries INTEGER NOT NULL DEFAULT 0,
  lease_until_ms INTEGER NOT NULL DEFAULT 0,
  verified_at_ms INTEGER NOT NULL DEFAULT 0,
  end_state TEXT NOT NULL DEFAULT '',
  ticks INTEGER NOT NULL DEFAULT 0,
  enemies INTEGER NOT NULL DEFAULT 0,
  energy INTEGER NOT NULL DEFAULT 0,
  score INTEGER NOT NULL DEFAULT 0,
  reason TEXT NOT NULL DEFAULT '',
  first_mismatch_tick INTEGER NOT NULL DEFAULT 0,
  rules INTEGER NOT NULL DEFAULT 0,
  game_version TEXT NOT NULL DEFAULT '',
  seconds REAL NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS flights_waiting ON flights (id) WHERE state IN ('queued', 'flying');
CREATE TABLE IF NOT EXISTS entries (
  rules INTEGER NOT NULL,
  mission INTEGER NOT NULL,
  difficulty INTEGER NOT NULL,
  player TEXT NOT NULL,
  neg_score INTEGER NOT NULL,
  when_ms INTEGER NOT NULL,
  id INTEGER NOT NULL,
  flight_difficulty INTEGER NOT NULL,
  game_speed INTEGER NOT NULL,
  flight_1 INTEGER NOT NULL,
  flight_2 INTEGER NOT NULL,
  PRIMARY KEY (rules, mission, difficulty, player)) WITHOUT ROWID;
-- A page of a board is one range of this index, read from it alone: it holds every column a page
-- shows (the player too, as the key of the table). Without those, each entry of a page was one
-- more search of the table, and 200 clients paging kept eleven cores busy.
CREATE INDEX IF NOT EXISTS entries_pages ON entries (rules, mission, difficulty, neg_score,
                                                     when_ms, id, flight_difficulty, game_speed,
                                                     flight_1, flight_2);
DROP INDEX IF EXISTS entries_order;
CREATE TABLE IF NOT EXISTS board_sizes (
  rules INTEGER NOT NULL,
  mission INTEGER NOT NULL,
  difficulty INTEGER NOT NULL,
  entries INTEGER NOT NULL,
  PRIMARY KEY (rules, mission, difficulty)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS state_counts (state TEXT PRIMARY KEY, flights INTEGER NOT NULL)
  WITHOUT ROWID;
INSERT OR IGNORE INTO state_counts VALUES ('waiting', 0), ('verified', 0), ('rejected', 0);
)sql";

// 128 bits from the system's source of randomness, as cursor_key_from_hex reads them.
std::string new_cursor_key() {
  std::random_device random;
  char hex[33];
  for (int i = 0; i < 32; i += 8) {
    // Each draw fills 8 hex digits, at offsets 0, 8, 16 and 24. Size 9 leaves room for the closing
    // null, which the next round overwrites; the last null lands in hex[32] and stays out of the
    // string.
    std::snprintf(hex + i, 9, "%08x", static_cast<unsigned>(random()));
  }
  return std::string(hex, 32);
}

// Wall-clock time, because these figures are stored in the file and compared by other processes
// and after restarts; a steady clock has no epoch they would share.
int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Connections for the threads that call the store, each used by one of them at a time.
class Connection_pool {
 public:
  // Opens nothing yet: the first borrow() does, so a bad path shows up in prepare().
  explicit Connection_pool(std::string path) : path_(std::move(path)) {}

  // Holds a connection for one scope. It cannot be copied, so the connection goes back once. The
  // store's methods declare it before their queries and transactions; these are destroyed first,
  // so statements are reset and an open transaction rolled back before another thread can get the
  // connection.
  class Lease {
   public:
    Lease(Connection_pool& pool, std::unique_ptr<Sqlite_connection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    ~Lease() { pool_.give_back(std::move(connection_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Sqlite_connection& operator*() { return *connection_; }

   private:
    Connection_pool& pool_;
    std::unique_ptr<Sqlite_connection> connection_;
  };

  // Hands out an idle connection, opens a new one while there is room, or waits. A thread must not
  // borrow again while it holds a lease: 16 threads doing so at once would all wait for each
  // other.
  Lease borrow() {
    std::unique_lock<std::mutex> hold(mutex_);
    returned_.wait(hold, [this] { return !idle_.empty() || open_ < most_connections; });
    if (!idle_.empty()) {
      // The latest one returned goes out first, so light traffic keeps reusing the same few
      // connections and the statements they have prepared.
      std::unique_ptr<Sqlite_connection> connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
    // The place is counted while the mutex is held, and only then is the mutex released for the
    // opening. Two threads that arrive with 15 open cannot both open one, and the opening does not
    // hold up threads returning theirs.
    ++open_;
    hold.unlock();
    try {
      return Lease(*this, std::make_unique<Sqlite_connection>(path_));
    } catch (...) {
      // A failed opening gives its place back and wakes a waiter to try for it. Otherwise each
      // failure would cost the pool one connection for good, until borrow() waited for connections
      // that do not exist.
      hold.lock();
      --open_;
      returned_.notify_one();
      throw;
    }
  }

 private:
  // `open_` stays as it is: the connection is still open, only idle.
  void give_back(std::unique_ptr<Sqlite_connection> connection) {
    const std::lock_guard<std::mutex> hold(mutex_);
    idle_.push_back(std::move(connection));
    returned_.notify_one();
  }

  const std::string path_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<Sqlite_connection>> idle_;
  // Connections lent, idle and being opened, taken together; guarded by mutex_, as idle_ is.
  size_t open_ = 0;
};

// One entry of a board as the store keeps it.
struct Entry_row {
  // The score negated, so that ascending order puts the best first: 5000 is kept as -5000 and
  // sorts before -3000.
  int64_t neg_score = 0;
  int64_t when_ms = 0;
  int64_t id = 0;
  int64_t flight_difficulty = 0;
  int64_t game_speed = 0;
  // The flights behind the entry, by mission, with 0 for none: an entry of mission 2 has only
  // flight_2, a total can have both.
  int64_t flight_1 = 0;
  int64_t flight_2 = 0;
};

// Whether entry `a` stands before `b` on a board.
bool before(const Entry_row& a, const Entry_row& b) {
  // Must order as the boards' SQL does, or the entry kept for a player would not be the one that
  // ranks best. Of two entries at -5000 sent at 1000 and 2000, the one sent at 1000 stands first.
  if (a.neg_score != b.neg_score) {
    return a.neg_score < b.neg_score;
  }
  if (a.when_ms != b.when_ms) {
    return a.when_ms < b.when_ms;
  }
  return a.id < b.id;
}

// prepare() must succeed before the other methods are called: it sets key_, which is only read
// afterwards and so needs no lock between threads.
class Sqlite_store : public Store {
 public:
  explicit Sqlite_store(const std::string& path) : connections_(path) {}

  // Makes the tables on the first opening of the file; says why when the file is no store's.
  void prepare() {
    Connection_pool::Lease lease = connections_.borrow();
    Sqlite_connection& db = *lease;
    // Kept in the file once set: readers then never wait for the writer, nor it for them.
    db.exec("PRAGMA journal_mode = WAL");
    {
      // WAL is set before this because SQLite cannot switch to it inside a transaction. Two
      // services opening a new file at once take turns here, and the second finds the tables and
      // the key already made.
      Sqlite_write write(db);
      db.exec(schema);
      // The secret its cursors are signed with, made once for the file: every service on it
      // takes the others' cursors.
      Sqlite_query(db, "INSERT OR IGNORE INTO about VALUES ('cursor_key', ?1)")
          .bind(1, new_cursor_key())
          .step();
      write.commit();
    }
    Sqlite_query edition(db, "SELECT value FROM about WHERE name = 'schema'");
    if (!edition.step() || edition.text(0) != schema_edition) {
      throw Store_failure("its tables were made by another edition of velmo-scores");
    }
    Sqlite_query key(db, "SELECT value FROM about WHERE name = 'cursor_key'");
    // A missing row and a text that does not read as a key both end as nullopt, and both are
    // refused below.
    const std::optional<Cursor_key> read =
        key.step() ? cursor_key_from_hex(key.text(0)) : std::nullopt;
    if (!read) {
      throw Store_failure("the key of its cursors is damaged");
    }
    key_ = *read;
  }

  bool add_flight(const Flight_submission& flight, int64_t& id) override {
    Connection_pool::Lease lease = connections_.borrow();
    Sqlite_connection& db = *lease;
    // The writer's lock comes before the search for the key, so no other writer can add the same
    // flight between the search and the insert. A duplicate returns without commit(), rolling back
    // a transaction that changed nothing.
    Sqlite_write write(db);
    {
      Sqlite_query same(db, "SELECT id FROM flights WHERE flight_key = ?1");
      if (same.bind(1, flight.flight_key).step()) {
        id = same.integer(0);
        return false;
      }
    }
    {
      Sqlite_query add(db,
                       "INSERT INTO flights (flight_key, player, replay, mission, difficulty, "
                       "game_speed, submitted_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
                       "RETURNING id");
      add.bind(1, flight.flight_key)
          .bind(2, flight.player)
          .bind_blob(3, flight.replay)
          .bind(4, int64_t{flight.mission})
          .bind(5, int64_t{flight.difficulty})
          .bind(6, int64_t{flight.game_speed})
          .bind(7, now_ms());
      if (!add.step()) {
        db.fail("to add a flight");
      }
      id = add.integer(0);
      add.run();
    }
    // Part of the same transaction as the insert, so the kept count cannot drift from the rows if
    // something fails in between.
    count(db, "waiting", 1);
    write.commit();
    return true;
  }

  std::optional<Flight_record> flight(int64_t id) override {
    Connection_pool::Lease lease = connections_.borrow();
    Sqlite_query row(
        *lease,
        "SELECT id, player, state, mission, difficulty, game_speed, submitted_ms, "
        "verified_at_ms, end_state, ticks, enemies, energy, score, reason, "
        "first_mismatch_tick, rules, game_version, seconds FROM flights WHERE id = ?1");
    if (!row.bind(1, id).step()) {
      return std::nullopt;
    }
    Flight_record record;
    record.id = row.integer(0);
    record.player = row.text(1);
    record.state = state_of(row.text(2));
    record.mission = static_cast<int>(row.integer(3));
    record.difficulty = static_cast<int>(row.integer(4));
    record.game_speed = static_cast<int>(row.integer(5));
    record.submitted_ms = row.integer(6);
    record.verified_at_ms = row.integer(7);
    Verdict& verdict = record.verdict;
    // Derived from the state, as it has no column of its own. Until the flight is finished, the
    // other verdict fields read as the column defaults, 0 and empty text.
    verdict.verified = record.state == Flight_state::verified;
    verdict.end = row.text(8);
    verdict.ticks = static_cast<int>(row.integer(9));
    verdict.enemies = static_cast<int>(row.integer(10));
    verdict.energy = static_cast<int>(row.integer(11));
    verdict.score = static_cast<int>(row.integer(12));
    verdict.reason = row.text(13);
    verdict.first_mismatch_tick = static_cast<int>(row.integer(14));
    verdict.rules = static_cast<int>(row.integer(15));
    verdict.game_version = row.text(16);
    verdict.seconds = row.real(17);
    return record;
  }

  std::optional<std::string> replay_bytes(int64_t id) override {
    Connection_pool::Lease lease = connections_.borrow();
    Sqlite_query row(*lease, "SELECT replay FROM flights WHERE id = ?1");
    if (!row.bind(1, id).step()) {
      return std::nullopt;
    }
    return row.text(0);
  }

  std::optional<Table_page> table(const Board& board, int rules, int limit,
                                  const std::string& cursor) override {
    Table_cursor after{rules, board.mission, board.difficulty, 0, 0, 0, 0};
    const bool first = cursor.empty();
    if (!first) {
      const std::optional<Table_cursor> read = read_cursor(cursor, key_);
      // A cursor belongs to one edition, mission and difficulty. On another board its position and
      // rank would mean nothing, so the caller gets nullopt instead of a page.
      if (!read || read->rules != rules || read->mission != board.mission ||
          read->difficulty != board.difficulty) {
        return std::nullopt;
      }
      after = *read;
    }
    Connection_pool::Lease lease = connections_.borrow();
    Sqlite_connection& db = *lease;
    Table_page page;
    {
      Sqlite_query size(db,
                        "SELECT entries FROM board_sizes WHERE rules = ?1 AND mission = ?2 AND "
                        "difficulty = ?3");
      if (size.bind(1, int64_t{rules})
              .bind(2, int64_t{board.mission})
              .bind(3, int64_t{board.difficulty})
              .step()) {
        // A board that has no entry yet has no row here and keeps the count 0.
        page.count = size.integer(0);
      }
    }
    Sqlite_query rows(db,
                      "SELECT player, neg_score, when_ms, id, flight_difficulty, game_speed, "
                      "flight_1, flight_2 FROM entries WHERE rules = ?1 AND mission = ?2 AND "
                      "difficulty = ?3 AND (neg_score, when_ms, id) > (?4, ?5, ?6) "
                      "ORDER BY neg_score, when_ms, id LIMIT ?7");
    // The comparison is strict, so a page begins right after the last entry shown, even if others
    // have been added ahead of it since. On the first page INT64_MIN lies below any negated int
    // score, so every entry qualifies. Cursors carry microseconds and the table milliseconds,
    // hence the division: 1234000 becomes 1234.
    rows.bind(1, int64_t{rules})
        .bind(2, int64_t{board.mission})
        .bind(3, int64_t{board.difficulty})
        .bind(4, first ? INT64_MIN : -int64_t{after.score})
        .bind(5, after.when_us / 1000)
        .bind(6, after.id)
        .bind(7, int64_t{limit});
    // Ranks are counted on from the cursor, not queried: after a page that ended at rank 50 the
    // next entry is 51. The first page starts from 0.
    int64_t rank = after.rank;
    while (rows.step()) {
      Table_entry entry;
      entry.rank = ++rank;
      entry.player = rows.text(0);
      entry.score = static_cast<int>(-rows.integer(1));
      entry.when_ms = rows.integer(2);
      entry.id = rows.integer(3);
      entry.difficulty = static_cast<int>(rows.integer(4));
      entry.game_speed = static_cast<int>(rows.integer(5));
      for (const int64_t flight : {rows.integer(6), rows.integer(7)}) {
        if (flight != 0) {
          entry.flights.push_back(flight);
        }
      }
      page.entries.push_back(std::move(entry));
    }
    // A full page gets a cursor only while the count says more entries follow. With 100 entries
    // and a limit of 50, the first page ends at rank 50 and gets one; the second ends at 100 and
    // does not, which spares the client an empty page.
    if (!page.entries.empty() && rank < page.count &&
        page.entries.size() == static_cast<size_t>(limit)) {
      const Table_entry& last = page.entries.back();
      page.next = write_cursor({rules, board.mission, board.difficulty, last.score,
                                last.when_ms * 1000, last.id, last.rank},
                               key_);
    }
    return page;
  }

  std::vector<std::pair<Board, Table_entry>> player(const std::string& name, int rules) override {
    Connection_pool::Lease lease = connections_.borrow();
    Sqlite_connection& db = *lease;
    std::vector<std::pair<Board, Table_entry>> found;
    std::vector<Entry_row> rows;
    {
      // Mission 1, mission 2, then the totals; every difficulty (0) first.
      Sqlite_query own(db,
                       "SELECT mission, difficulty, neg_score, when_ms, id, flight_difficulty, "
                       "game_speed, flight_1, flight_2 FROM entries WHERE rules = ?1 AND "
                       "player = ?2 ORDER BY mission = 0, mission, difficulty");
      own.bind(1, int64_t{rules}).bind(2, name);
      while (own.step()) {
        const Board board{static_cast<int>(own.integer(0)), static_cast<int>(own.integer(1))};
        const Entry_row row{own.integer(2), own.integer(3), own.integer(4), own.integer(5),
                            own.integer(6), own.integer(7), own.integer(8)};
        Table_entry entry = entry_of(name, row);
        found.emplace_back(board, std::move(entry));
        // Kept in step with `found`: rows[i] holds the sort key of found[i] for the rank query
        // below.
        rows.push_back(row);
      }
    }
    for (size_t i = 0; i < found.size(); ++i) {
      const Board& board = found[i].first;
      Sqlite_query ahead(db,
                         "SELECT count(*) FROM entries WHERE rules = ?1 AND mission = ?2 AND "
                         "difficulty = ?3 AND (neg_score, when_ms, id) < (?4, ?5, ?6)");
      ahead.bind(1, int64_t{rules})
          .bind(2, int64_t{board.mission})
          .bind(3, int64_t{board.difficulty})
          .bind(4, rows[i].neg_score)
          .bind(5, rows[i].when_ms)
          .bind(6, rows[i].id);
      // With 4 entries ahead the rank is 5. The entries ahead are counted one by one, so this
      // costs more the lower the player stands.
      found[i].second.rank = ahead.step() ? ahead.integer(0) + 1 : 0;
    }
    return found;
  }

  std::optional<Taken_flight> take_flight(int lease_seconds) override {
    Connection_pool::Lease lease = connections_.borrow();
    Sqlite_connection& db = *lease;
    // Looked for without the writer's lock first: idle verifiers ask often.
    {
      Sqlite_query waiting(db, waiting_flight);
      // Only a hint: another verifier may take the flight before this one has the lock, so the
      // update below chooses again and may still find nothing.
      if (!waiting.bind(1, now_ms()).step()) {
        return std::nullopt;
      }
    }
    Sqlite_write write(db);
    // Read again once the lock is held, since getting it may have taken a while; the earlier time
    // would shorten the lease by that wait.
    const int64_t now = now_ms();
    // Choosing and marking are one statement under the writer's lock, so two verifiers cannot get
    // the same flight. A flying one can be taken again once its lease has run out, and each taking
    // raises `tries`, which finish_flight checks. The 'waiting' count stays as it is, because it
    // covers both states.
    Sqlite_query take(db,
                      "UPDATE flights SET state = 'flying', tries = tries + 1, "
                      "lease_until_ms = ?2 WHERE id = (SELECT id FROM flights WHERE state IN "
                      "('queued', 'flying') AND (state = 'queued' OR lease_until_ms <= ?1) "
                      "ORDER BY id LIMIT 1) RETURNING id, tries, replay");
    // Widened before the multiplication, which could overflow an int: 3000000 seconds are
    // 3000000000 ms. A lease of 60 seconds taken at 1000000 runs to 1060000.
    take.bind(1, now).bind(2, now + int64_t{lease_seconds} * 1000);
    if (!take.step()) {
      return std::nullopt;
    }
    Taken_flight taken{take.integer(0), static_cast<int>(take.integer(1)), take.text(2)};
    // `take` is still alive at the commit, and SQLite refuses to commit while a writing statement
    // is under way, so it is stepped to its end first.
    take.run();
    write.commit();
    return taken;
  }

  bool finish_flight(int64_t id, int tries, const Verdict& verdict) override {
    Connection_pool::Lease lease = connections_.borrow();
    Sqlite_connection& db = *lease;
    Sqlite_write write(db);
    const char* const state = verdict.verified ? "verified" : "rejected";
    {
      // The WHERE clause decides whether the verdict still counts. If one verifier took the flight
      // as try 1 and another took it as try 2 after the lease ran out, the first one's verdict
      // matches no row. The lease time itself is not checked: a late verdict is written as long as
      // nobody has taken the flight again.
      Sqlite_query finish(db,
                          "UPDATE flights SET state = ?3, verified_at_ms = ?4, end_state = ?5, "
                          "ticks = ?6, enemies = ?7, energy = ?8, score = ?9, reason = ?10, "
                          "first_mismatch_tick = ?11, rules = ?12, game_version = ?13, "
                          "seconds = ?14 WHERE id = ?1 AND tries = ?2 AND state = 'flying'");
      finish.bind(1, id)
          .bind(2, int64_t{tries})
          .bind(3, std::string(state))
          .bind(4, now_ms())
          .bind(5, verdict.end)
          .bind(6, int64_t{verdict.ticks})
          .bind(7, int64_t{verdict.enemies})
          .bind(8, int64_t{verdict.energy})
          .bind(9, int64_t{verdict.score})
          .bind(10, verdict.reason)
          .bind(11, int64_t{verdict.first_mismatch_tick})
          .bind(12, int64_t{verdict.rules})
          .bind(13, verdict.game_version)
          .bind(14, verdict.seconds)
          .run();
    }
    // Asked before count() runs updates of its own, which would change the answer.
    if (db.changes() != 1) {
      return false;
    }
    count(db, "waiting", -1);
    count(db, state, 1);
    // A verified flight that ended as failed or abandoned is counted as verified but enters no
    // board.
    if (verdict.verified && verdict.end == "completed") {
      enter(db, id, verdict);
    }
    write.commit();
    return true;
  }

  Flight_counts counts() override {
    Connection_pool::Lease lease = connections_.borrow();
    Sqlite_query rows(*lease, "SELECT state, flights FROM state_counts");
    Flight_counts counts;
    while (rows.step()) {
      const std::string state = rows.text(0);
      if (state == "waiting") {
        counts.queued = rows.integer(1);
      } else if (state == "verified") {
        counts.verified = rows.integer(1);
      } else if (state == "rejected") {
        counts.rejected = rows.integer(1);
      }
    }
    return counts;
  }

 private:
  // Repeats the condition of the partial index flights_waiting word for word, which lets SQLite
  // use that index and pass over finished flights. There is no ORDER BY, as the caller only asks
  // whether there is one.
  static constexpr const char* waiting_flight =
      "SELECT id FROM flights WHERE state IN ('queued', 'flying') AND "
      "(state = 'queued' OR lease_until_ms <= ?1) LIMIT 1";

  // Compares with state_name, so the texts are matched to the enum in one place; a text that fits
  // no state throws instead of passing for one.
  static Flight_state state_of(const std::string& name) {
    for (const Flight_state state : {Flight_state::queued, Flight_state::flying,
                                     Flight_state::verified, Flight_state::rejected}) {
      if (name == state_name(state)) {
        return state;
      }
    }
    throw Store_failure("a flight has a state of no name: " + name);
  }

  // Leaves the rank at 0; player() fills it in afterwards.
  static Table_entry entry_of(const std::string& player, const Entry_row& row) {
    Table_entry entry;
    entry.player = player;
    entry.score = static_cast<int>(-row.neg_score);
    entry.id = row.id;
    entry.difficulty = static_cast<int>(row.flight_difficulty);
    entry.game_speed = static_cast<int>(row.game_speed);
    entry.when_ms = row.when_ms;
    for (const int64_t flight : {row.flight_1, row.flight_2}) {
      if (flight != 0) {
        entry.flights.push_back(flight);
      }
    }
    return entry;
  }

  // Call it inside the transaction that changes the flight. It relies on the three rows the schema
  // puts in: for any other state the UPDATE matches nothing and does not say so.
  static void count(Sqlite_connection& db, const char* state, int64_t change) {
    Sqlite_query add(db, "UPDATE state_counts SET flights = flights + ?2 WHERE state = ?1");
    add.bind(1, std::string(state)).bind(2, change).run();
  }

  static std::optional<Entry_row> entry(Sqlite_connection& db, int rules, const Board& board,
                                        const std::string& player) {
    Sqlite_query row(db,
                     "SELECT neg_score, when_ms, id, flight_difficulty, game_speed, flight_1, "
                     "flight_2 FROM entries WHERE rules = ?1 AND mission = ?2 AND "
                     "difficulty = ?3 AND player = ?4");
    row.bind(1, int64_t{rules})
        .bind(2, int64_t{board.mission})
        .bind(3, int64_t{board.difficulty})
        .bind(4, player);
    if (!row.step()) {
      return std::nullopt;
    }
    return Entry_row{row.integer(0), row.integer(1), row.integer(2), row.integer(3),
                     row.integer(4), row.integer(5), row.integer(6)};
  }

  // Puts `row` on the board as the player's entry, in place of the one there; a new entry makes
  // the board one larger.
  static void put_entry(Sqlite_connection& db, int rules, const Board& board,
                        const std::string& player, const Entry_row& row, bool is_new) {
    // REPLACE goes by the primary key, so a player has at most one entry on a board. It does not
    // tell whether it replaced one, so the caller must look first and pass `is_new`; a wrong value
    // would put the board's size off.
    Sqlite_query put(db,
                     "INSERT OR REPLACE INTO entries (rules, mission, difficulty, player, "
                     "neg_score, when_ms, id, flight_difficulty, game_speed, flight_1, flight_2) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    put.bind(1, int64_t{rules})
        .bind(2, int64_t{board.mission})
        .bind(3, int64_t{board.difficulty})
        .bind(4, player)
        .bind(5, row.neg_score)
        .bind(6, row.when_ms)
        .bind(7, row.id)
        .bind(8, row.flight_difficulty)
        .bind(9, row.game_speed)
        .bind(10, row.flight_1)
        .bind(11, row.flight_2)
        .run();
    if (is_new) {
      Sqlite_query grow(db,
                        "INSERT INTO board_sizes VALUES (?1, ?2, ?3, 1) ON CONFLICT DO UPDATE "
                        "SET entries = entries + 1");
      grow.bind(1, int64_t{rules})
          .bind(2, int64_t{board.mission})
          .bind(3, int64_t{board.difficulty})
          .run();
    }
  }

  // A verified completed flight: the player's entry of its mission, over every difficulty and at
  // its own, when it is their best there; and their totals from the best of each mission.
  static void enter(Sqlite_connection& db, int64_t id, const Verdict& verdict) {
    std::string player;
    int mission = 0;
    Entry_row row;
    {
      Sqlite_query flight(db,
                          "SELECT player, mission, difficulty, game_speed, submitted_ms FROM "
                          "flights WHERE id = ?1");
      if (!flight.bind(1, id).step()) {
        db.fail("to find a flight just verified");
      }
      player = flight.text(0);
      mission = static_cast<int>(flight.integer(1));
      row.flight_difficulty = flight.integer(2);
      row.game_speed = flight.integer(3);
      row.when_ms = flight.integer(4);
    }
    row.neg_score = -int64_t{verdict.score};
    row.id = id;
    (mission == 1 ? row.flight_1 : row.flight_2) = id;
    // A flight at difficulty 2 competes on two boards of its mission, 0 and 2. It can win on one
    // and lose on the other, so each is compared and written separately.
    for (const int difficulty : {0, static_cast<int>(row.flight_difficulty)}) {
      const Board board{mission, difficulty};
      const std::optional<Entry_row> held = entry(db, verdict.rules, board, player);
      // Equal scores go to the flight sent first, not the one verified first: one sent at 1000
      // replaces an equal entry sent at 2000. If the held entry stays, the totals cannot change
      // either and are skipped.
      if (held && !before(row, *held)) {
        continue;
      }
      put_entry(db, verdict.rules, board, player, row, !held);
      // Has to follow put_entry, because total() reads the mission entries back from the table.
      total(db, verdict.rules, difficulty, player);
    }
  }

  // The player's totals at `difficulty` (0: every one), from their entries of each mission there.
  static void total(Sqlite_connection& db, int rules, int difficulty, const std::string& player) {
    // With mission 1 at -5000 (flight 10) and mission 2 at -3000 (flight 12, sent later), the
    // total is -8000, lists both flights and takes its id, time, difficulty and speed from flight
    // 12. With one mission flown, that score alone is the total.
    Entry_row sum;
    bool any = false;
    for (const int mission : {1, 2}) {
      const std::optional<Entry_row> best = entry(db, rules, {mission, difficulty}, player);
      if (!best) {
        continue;
      }
      sum.neg_score += best->neg_score;
      (mission == 1 ? sum.flight_1 : sum.flight_2) = best->id;
      // The newer of the two flights stands for the total.
      if (!any || std::make_pair(best->when_ms, best->id) > std::make_pair(sum.when_ms, sum.id)) {
        sum.when_ms = best->when_ms;
        sum.id = best->id;
        sum.flight_difficulty = best->flight_difficulty;
        sum.game_speed = best->game_speed;
      }
      any = true;
    }
    const Board totals{0, difficulty};
    // Written without comparing it to the old total, since an entry it is made of has just
    // improved. The search for the old total is an argument, so it runs before put_entry writes.
    put_entry(db, rules, totals, player, sum, !entry(db, rules, totals, player).has_value());
  }

  Connection_pool connections_;
  Cursor_key key_;
};

}  // namespace

std::unique_ptr<Store> open_sqlite_store(const std::string& folder, std::string& why) {
  std::error_code error;
  // The error is not looked at: what counts is whether the folder is there afterwards. Passing
  // `error` to is_directory makes a failed check return false instead of throwing.
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder, error)) {
    why = "the folder " + folder + " cannot be made";
    return nullptr;
  }
  try {
    auto store = std::make_unique<Sqlite_store>(folder + "/" + file_name);
    // A Store_failure here destroys the store and its connections before the reason goes into
    // `why`. Exceptions of other types pass on to the caller.
    store->prepare();
    return store;
  } catch (const Store_failure& failure) {
    why = folder + "/" + file_name + ": " + failure.what();
    return nullptr;
  }
}
