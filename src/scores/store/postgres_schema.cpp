/*
 * Sets up the database and fetches the key for table cursors, all in one transaction. The script
 * waits for an advisory lock, then creates only what is missing, so a second start leaves existing
 * tables and rows alone. The row named 'cursor' gets a random value on the first start and keeps
 * it afterwards, because a conflict on its name does nothing. A table that exists is not altered
 * either, so a column added to the script does not reach a database made earlier.
 */
#include "scores/store/postgres_schema.h"

namespace {

// Two services that start at once on a new database would both find a table missing and make
// it, and one would fail: the lock lets one make them and the other find them made.
constexpr const char* tables = R"sql(
SET LOCAL client_min_messages = warning;
SELECT pg_advisory_xact_lock(8531478102418650209);

-- Every flight ever sent, and the server's own flight of it once one is done.
CREATE TABLE IF NOT EXISTS flights (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  player text NOT NULL,
  flight_key bytea NOT NULL UNIQUE,
  replay bytea NOT NULL,
  mission smallint NOT NULL CHECK (mission BETWEEN 1 AND 2),
  difficulty smallint NOT NULL CHECK (difficulty BETWEEN 1 AND 3),
  game_speed smallint NOT NULL,
  submitted timestamptz NOT NULL DEFAULT now(),
  state text NOT NULL DEFAULT 'queued'
    CHECK (state IN ('queued', 'flying', 'verified', 'rejected')),
  tries integer NOT NULL DEFAULT 0,
  lease_until timestamptz,
  verified_at timestamptz,
  verified boolean NOT NULL DEFAULT false,
  ending text NOT NULL DEFAULT '',
  ticks integer NOT NULL DEFAULT 0,
  enemies integer NOT NULL DEFAULT 0,
  energy integer NOT NULL DEFAULT 0,
  score integer NOT NULL DEFAULT 0,
  reason bytea NOT NULL DEFAULT '',
  first_mismatch_tick integer NOT NULL DEFAULT 0,
  rules integer NOT NULL DEFAULT 0,
  game_version text NOT NULL DEFAULT '',
  seconds double precision NOT NULL DEFAULT 0);
-- The queue: only the flights still to fly, oldest first.
CREATE INDEX IF NOT EXISTS flights_to_fly ON flights (id) WHERE state IN ('queued', 'flying');

-- Each player's entry on each board: (mission, difficulty) with 0 for the totals and for every
-- difficulty. A board's order is (minus_score, submitted_us, flight) ascending, so that a page
-- after a cursor is one range of the index.
CREATE TABLE IF NOT EXISTS entries (
  rules integer NOT NULL,
  player text NOT NULL,
  mission smallint NOT NULL,
  difficulty smallint NOT NULL,
  score integer NOT NULL,
  minus_score integer GENERATED ALWAYS AS (-score) STORED,
  submitted_us bigint NOT NULL,
  flight bigint NOT NULL,
  flight_difficulty smallint NOT NULL,
  game_speed smallint NOT NULL,
  mission_1_flight bigint NOT NULL DEFAULT 0,
  mission_2_flight bigint NOT NULL DEFAULT 0,
  PRIMARY KEY (rules, player, mission, difficulty));
CREATE INDEX IF NOT EXISTS entries_in_order
  ON entries (rules, mission, difficulty, minus_score, submitted_us, flight);

-- How many entries each board has, kept as they come so that no page counts them.
CREATE TABLE IF NOT EXISTS board_sizes (
  rules integer NOT NULL,
  mission smallint NOT NULL,
  difficulty smallint NOT NULL,
  entries bigint NOT NULL,
  PRIMARY KEY (rules, mission, difficulty));

-- How many flights are in each state, in a row per state for each of 64 slots: a connection
-- adds to the slot of its server process, so that writers seldom wait on one another's row.
CREATE TABLE IF NOT EXISTS flight_counts (
  state text NOT NULL,
  slot integer NOT NULL,
  flights bigint NOT NULL,
  PRIMARY KEY (state, slot));

CREATE TABLE IF NOT EXISTS store_keys (
  name text PRIMARY KEY,
  value text NOT NULL);
INSERT INTO store_keys (name, value) VALUES ('cursor', gen_random_uuid()::text)
  ON CONFLICT (name) DO NOTHING;
)sql";

}  // namespace

Cursor_key make_tables(postgres::Connection& connection) {
  // SET LOCAL and the advisory lock both last until this transaction ends, so it has to be open
  // before the script runs. The commit is what lets a waiting service go on.
  postgres::Transaction transaction(connection);
  connection.run(tables);
  // Finds the row whether this run inserted it or an earlier service did, so both get the same
  // key.
  const postgres::Result key = connection.run("SELECT value FROM store_keys WHERE name = 'cursor'");
  transaction.commit();
  // No row is treated like a value that cursor_key_from_hex turns down: both end as an empty
  // optional.
  const std::optional<Cursor_key> cursor_key =
      key.rows() == 1 ? cursor_key_from_hex(key.text(0, 0)) : std::nullopt;
  // The commit is already done here, so the tables stay even when the key cannot be read.
  if (!cursor_key) {
    throw Store_failure("the store's key of its cursors is damaged");
  }
  return *cursor_key;
}
