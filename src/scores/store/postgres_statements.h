#pragma once

#include "scores/store/postgres_connection.h"

// The store's statements, each with its parameters in the order its comment gives.
namespace statements {

// player, flight_key, replay, mission, difficulty, game_speed -> the new id, or no row
extern const postgres::Statement add_flight;
// flight_key -> id
extern const postgres::Statement flight_by_key;
// id -> the record's columns (see Postgres_store::flight)
extern const postgres::Statement flight;
// id -> replay
extern const postgres::Statement replay;
// lease seconds -> id, tries, replay of the flight taken, or no row
extern const postgres::Statement take_flight;
// id, tries, state, verified, ending, ticks, enemies, energy, score, reason, first tick that
// differs, rules, game version, seconds -> player, mission, difficulty, game speed, submitted_us;
// no row when the flight is not flying in that try
extern const postgres::Statement finish_flight;
// player: the player's boards are theirs alone until the transaction ends
extern const postgres::Statement lock_player;
// rules, player, difficulty -> the player's entries at every difficulty (0) and that one
extern const postgres::Statement player_entries;
// rules, player, then arrays of the entries written: mission, difficulty, score, submitted_us,
// flight, flight_difficulty, game_speed, mission_1_flight, mission_2_flight; then arrays of the
// boards entered for the first time: mission, difficulty; then the flight's final state
extern const postgres::Statement write_entries;
// rules, mission, difficulty, then the place after which the page starts: minus_score,
// submitted_us, flight; then the most rows -> the board's size, then each row's player, score,
// submitted_us, flight, flight_difficulty, game_speed, mission_1_flight, mission_2_flight
extern const postgres::Statement page;
// rules, player -> the player's entries with their ranks, in the order of the boards
extern const postgres::Statement player_ranks;
// -> state, flights
extern const postgres::Statement counts;

}  // namespace statements
