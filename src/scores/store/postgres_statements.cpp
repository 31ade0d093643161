#include "scores/store/postgres_statements.h"

namespace statements {

// A new flight counts as queued in its connection's slot, in the same statement.
const postgres::Statement add_flight{"add_flight", R"sql(
WITH added AS (
  INSERT INTO flights (player, flight_key, replay, mission, difficulty, game_speed)
  VALUES ($1::text, $2::bytea, $3::bytea, $4::smallint, $5::smallint, $6::smallint)
  ON CONFLICT (flight_key) DO NOTHING
  RETURNING id),
counted AS (
  INSERT INTO flight_counts AS c (state, slot, flights)
  SELECT 'queued', pg_backend_pid() % 64, 1 FROM added
  ON CONFLICT (state, slot) DO UPDATE SET flights = c.flights + 1)
SELECT id FROM added)sql"};

const postgres::Statement flight_by_key{"flight_by_key",
                                        "SELECT id FROM flights WHERE flight_key = $1::bytea"};

const postgres::Statement flight{"flight", R"sql(
SELECT player, state, mission, difficulty, game_speed,
  floor(extract(epoch FROM submitted) * 1000)::bigint,
  coalesce(floor(extract(epoch FROM verified_at) * 1000)::bigint, 0),
  verified, ending, ticks, enemies, energy, score, reason, first_mismatch_tick, rules,
  game_version, seconds
FROM flights WHERE id = $1::bigint)sql"};

const postgres::Statement replay{"replay", "SELECT replay FROM flights WHERE id = $1::bigint"};

// SKIP LOCKED passes over a flight another verifier is taking this moment rather than waiting
// for it, and the lease gives a flight whose verifier died to the next one. The database's
// clock times the leases: the verifiers' machines may not agree on the time.
const postgres::Statement take_flight{"take_flight", R"sql(
UPDATE flights
SET state = 'flying', lease_until = now() + make_interval(secs => $1::double precision),
  tries = tries + 1
WHERE id = (
  SELECT id FROM flights
  WHERE state = 'queued' OR (state = 'flying' AND lease_until < now())
  ORDER BY id LIMIT 1
  FOR UPDATE SKIP LOCKED)
RETURNING id, tries, replay)sql"};

// Only the try that holds the flight writes it: one whose lease ran out and was taken again
// finds the tries moved on.
const postgres::Statement finish_flight{"finish_flight", R"sql(
UPDATE flights
SET state = $3::text, lease_until = NULL, verified_at = now(), verified = $4::boolean,
  ending = $5::text, ticks = $6::integer, enemies = $7::integer, energy = $8::integer,
  score = $9::integer, reason = $10::bytea, first_mismatch_tick = $11::integer,
  rules = $12::integer, game_version = $13::text, seconds = $14::double precision
WHERE id = $1::bigint AND state = 'flying' AND tries = $2::integer
RETURNING player, mission, difficulty, game_speed,
  (extract(epoch FROM submitted) * 1000000)::bigint)sql"};

// The totals add a player's entries of both missions: two of their flights finished at once
// would each add the other's old entry. Held to the end of the transaction.
const postgres::Statement lock_player{
    "lock_player", "SELECT pg_advisory_xact_lock(1986358381, hashtext($1::text))"};

const postgres::Statement player_entries{"player_entries", R"sql(
SELECT mission, difficulty, score, submitted_us, flight, flight_difficulty, game_speed,
  mission_1_flight, mission_2_flight
FROM entries
WHERE rules = $1::integer AND player = $2::text AND difficulty IN (0, $3::smallint))sql"};

// The boards' sizes are locked in the boards' order, the same in every transaction, so that two
// finishing flights never wait on each other in a circle.
const postgres::Statement write_entries{"write_entries", R"sql(
WITH written AS (
  INSERT INTO entries AS e (rules, player, mission, difficulty, score, submitted_us, flight,
    flight_difficulty, game_speed, mission_1_flight, mission_2_flight)
  SELECT $1::integer, $2::text, w.*
  FROM unnest($3::smallint[], $4::smallint[], $5::integer[], $6::bigint[], $7::bigint[],
    $8::smallint[], $9::smallint[], $10::bigint[], $11::bigint[]) AS w
  ON CONFLICT (rules, player, mission, difficulty) DO UPDATE
  SET score = excluded.score, submitted_us = excluded.submitted_us, flight = excluded.flight,
    flight_difficulty = excluded.flight_difficulty, game_speed = excluded.game_speed,
    mission_1_flight = excluded.mission_1_flight, mission_2_flight = excluded.mission_2_flight
  RETURNING 1),
grown AS (
  INSERT INTO board_sizes AS b (rules, mission, difficulty, entries)
  SELECT $1::integer, g.mission, g.difficulty, 1
  FROM unnest($12::smallint[], $13::smallint[]) AS g (mission, difficulty)
  ORDER BY g.mission, g.difficulty
  ON CONFLICT (rules, mission, difficulty) DO UPDATE SET entries = b.entries + 1
  RETURNING 1)
INSERT INTO flight_counts AS c (state, slot, flights)
VALUES ('queued', pg_backend_pid() % 64, -1), ($14::text, pg_backend_pid() % 64, 1)
ON CONFLICT (state, slot) DO UPDATE SET flights = c.flights + excluded.flights)sql"};

// One range of the board's index, of as many rows as asked for, beside the board's size: both
// from one snapshot. The first page starts below every score there can be.
const postgres::Statement page{"page", R"sql(
SELECT s.entries, p.player, p.score, p.submitted_us, p.flight, p.flight_difficulty,
  p.game_speed, p.mission_1_flight, p.mission_2_flight
FROM (SELECT coalesce((SELECT entries FROM board_sizes
    WHERE rules = $1::integer AND mission = $2::smallint AND difficulty = $3::smallint), 0)
    AS entries) s
LEFT JOIN LATERAL (
  SELECT * FROM entries
  WHERE rules = $1::integer AND mission = $2::smallint AND difficulty = $3::smallint
    AND (minus_score, submitted_us, flight) > ($4::integer, $5::bigint, $6::bigint)
  ORDER BY minus_score, submitted_us, flight
  LIMIT $7::integer) p ON true
ORDER BY p.minus_score, p.submitted_us, p.flight)sql"};

// A rank is one more than the entries above: a count over one range of the board's index.
const postgres::Statement player_ranks{"player_ranks", R"sql(
SELECT e.mission, e.difficulty, e.score, e.submitted_us, e.flight, e.flight_difficulty,
  e.game_speed, e.mission_1_flight, e.mission_2_flight,
  1 + (SELECT count(*) FROM entries a
    WHERE a.rules = e.rules AND a.mission = e.mission AND a.difficulty = e.difficulty
      AND (a.minus_score, a.submitted_us, a.flight) < (e.minus_score, e.submitted_us, e.flight))
FROM entries e
WHERE e.rules = $1::integer AND e.player = $2::text
ORDER BY e.mission = 0, e.mission, e.difficulty)sql"};

const postgres::Statement counts{
    "counts", "SELECT state, sum(flights)::bigint FROM flight_counts GROUP BY state"};

}  // namespace statements
