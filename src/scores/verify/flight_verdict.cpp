/*
 * Makes a verdict of a replay's bytes by decoding them and running the flight headless. The random
 * numbers are restarted before the run, so that flights flown earlier in this process do not
 * change the result. Bytes that do not decode still get a verdict, with the rules and version
 * filled in.
 */
#include "scores/verify/flight_verdict.h"

#include "base/random.h"
#include "replay/replay_player.h"
#include "replay/rules_edition.h"

Verdict fly_again(const std::string& bytes) {
  Verdict verdict;
  verdict.rules = rules_edition;
  verdict.game_version = VELMO_VERSION;
  Replay replay;
  std::string why;
  if (!decode_replay(bytes, replay, why)) {
    verdict.reason = "it is no whole replay: " + why;
    return verdict;
  }
  // As a program that has just started: the replay draws its numbers from there.
  restart_random();
  Replay_options headless;
  headless.headless = true;
  const Replay_result result = run_replay(replay, headless);
  verdict.end = replay_end_name(result.flown.end);
  verdict.ticks = static_cast<int>(result.flown.ticks);
  verdict.enemies = result.flown.points;
  verdict.energy = result.flown.energy;
  verdict.score = result.flown.score;
  // Status 1 is a flight that ran but did not match, so its outcome stays beside the reason; other
  // failures clear the end's name.
  switch (result.status) {
    case 0:
      verdict.verified = true;
      break;
    case 1:
      verdict.reason = result.message;
      verdict.first_mismatch_tick = static_cast<int>(result.first_mismatch_tick);
      break;
    default:
      verdict.end.clear();
      verdict.reason = "it could not be flown: " + result.message;
      break;
  }
  return verdict;
}
