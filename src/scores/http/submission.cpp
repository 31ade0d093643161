/*
 * Turns a name and a body into a flight for the store, or into the reason why not. The checks run
 * from the name to the replay to its difficulty and the first failure returns, with `ok` still
 * false.
 */
#include "scores/http/submission.h"

#include "replay/replay_file.h"
#include "scores/store/flight_key.h"
#include "scores/store/player_name.h"

Submission_reading read_submission(const std::string& player, const std::string& body) {
  Submission_reading reading;
  if (!valid_player_name(player)) {
    reading.error = "a player's name is 1 to 13 letters A-Z, as the game takes it";
    return reading;
  }
  Replay replay;
  std::string why;
  if (!decode_replay(body, replay, why)) {
    reading.error = "this is not a flight to fly again: " + why;
    return reading;
  }
  if (replay.difficulty < 1 || replay.difficulty > 3) {
    reading.error = "this is not a flight to fly again: its difficulty is " +
                    std::to_string(replay.difficulty) + ", not 1, 2 or 3";
    return reading;
  }
  reading.ok = true;
  reading.flight.player = player;
  // The bytes are kept just as they were sent, while the key is computed from the decoded replay.
  reading.flight.replay = body;
  reading.flight.flight_key = flight_key(replay);
  reading.flight.mission = replay.mission;
  reading.flight.difficulty = replay.difficulty;
  reading.flight.game_speed = replay.game_speed;
  return reading;
}
