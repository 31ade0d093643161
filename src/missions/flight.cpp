/*
 * Runs a mission from its first tick to its end and reports why it ended. The outer function
 * starts the music and hands over to the tick loop, which repeats until one of its tests returns;
 * then it resets the scenery through the stop value and tells the watches. The watch list is
 * shared by all flights and holds pointers it does not own.
 */
#include "missions/flight.h"

#include <algorithm>
#include <vector>

#include "base/game_state.h"
#include "battle/fighter.h"
#include "battle/rules.h"
#include "missions/mission_failure.h"
#include "missions/mission_score.h"
#include "missions/pause.h"
#include "missions/sound_cues.h"
#include "platform/seam.h"
#include "platform/sound/music.h"

namespace {

std::vector<const Flight_watch*> watches;

Flight_end fly_ticks(Flight& flight, Player& player, int32_t* stop_pointer) {
  Fighter* fighter = flight.battle.fighter;
  Sound_cues cues(flight.battle);
  while (true) {
    seam_poll_tick();
    if (mission::pause() == 1 || seam_close_requested()) {
      return Flight_end::abandoned;
    }
    // Strictly greater: at 3099 the loop goes on, which lets end_lev_stats show the score, and
    // 3100 ends the flight. This comes before the failure countdown, so completion wins when both
    // hold.
    if (fighter->return_progress() > completed_progress) {
      return Flight_end::completed;
    }
    if (end_level_death(stop_pointer, fighter)) {
      return Flight_end::failed;
    }
    seam_rest(delay);
    // The frame shows what the last tick left; what this tick does shows in the next one.
    flight.draw_frame();
    battle_tick(flight.battle);
    cues.after_tick(flight.battle);
    end_lev_stats(player, fighter, flight.level);
    if (flight.after_score) {
      flight.after_score(fighter);
    }
    // A callback must not add or remove watches, as that would invalidate this loop's iterators.
    for (const Flight_watch* watch : watches) {
      if (watch->after_tick) {
        watch->after_tick(flight.battle);
      }
    }
  }
}

}  // namespace

Flight_end fly(Flight& flight, Player& player, int32_t* stop_pointer) {
  play_music(flight.level == 0 ? Music::base : Music::isles);
  const Flight_end end = fly_ticks(flight, player, stop_pointer);
  // A completed flight's music faded with the score screen.
  fade_music();
  *stop_pointer = rewind_signal;
  flight.draw_frame();
  *stop_pointer = 0;
  for (const Flight_watch* watch : watches) {
    if (watch->at_end) {
      watch->at_end(flight.battle, end);
    }
  }
  return end;
}

void add_flight_watch(const Flight_watch* watch) {
  watches.push_back(watch);
}

void remove_flight_watch(const Flight_watch* watch) {
  // Drops every entry equal to the pointer, so a watch added twice goes in one call; an unknown
  // one changes nothing.
  watches.erase(std::remove(watches.begin(), watches.end(), watch), watches.end());
}
