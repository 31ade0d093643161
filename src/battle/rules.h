#pragma once

#include <cstdint>

// The numbers of the battle in one place. Each of them is something the player feels: change one
// and the game plays differently.

// A mission is complete once the fighter has flown this far alive: its score is shown in the tick
// the progress reaches it, and the mission ends when the progress has passed it.
constexpr int32_t completed_progress = 3099;

// Ticks from one launch to the next while a weapon key is held.
constexpr int32_t rocket_period = 15;
constexpr int32_t bullet_period = 3;
constexpr int32_t blast_period = 60;

// The player's munitions fly straight up, a fixed number of pixels for a fixed number of ticks:
// rockets and bullets cross the whole screen, the sonic blast a band above the fighter.
constexpr int32_t munition_speed = 8;
constexpr int32_t munition_flight_ticks = 60;
constexpr int32_t blast_speed = 5;
constexpr int32_t blast_flight_ticks = 25;

// Enemy rockets fall and slide one column per tick towards the fighter.
constexpr int32_t enemy_rocket_fall = 4;

// Where a launch places a munition, from the fighter's (or the shooter's) corner, so that it
// leaves from the nose.
constexpr int32_t rocket_launch_dx = 18;
constexpr int32_t bullet_launch_dx = 35;
constexpr int32_t blast_launch_dy = 31;

// Nothing is deleted while a mission flies: whatever is out of play waits at one of these places
// far off the screen and keeps its state.
struct Parking_place {
  int32_t x;
  int32_t y;
};
constexpr Parking_place spent_rocket_place{-100, 3000};
constexpr Parking_place spent_bullet_place{-100, -100};
constexpr int32_t spent_blast_row = 1000;
constexpr Parking_place struck_bullet_place{-100, 3000};
// A rocket or bullet of the player that met an enemy rocket vanishes here without exploding.
constexpr Parking_place met_munition_place{-200, -200};
// An enemy rocket that left the screen area.
constexpr Parking_place lost_enemy_rocket_place{-300, -300};

// What a strike costs the one that is struck.
constexpr int32_t rocket_damage = 50;
constexpr int32_t bullet_damage = 5;
constexpr int32_t blast_damage = 40;
constexpr int32_t enemy_rocket_damage = 25;
// Ramming costs both sides more than the fighter ever has.
constexpr int32_t ramming_damage = 200;

// How close two centres must come to touch: at most `columns` apart across and `rows` apart
// down the screen.
struct Reach {
  int32_t columns;
  int32_t rows;
};
// A munition of the player, or an enemy rocket, against an aircraft.
constexpr Reach strike_reach{40, 31};
// A rocket or bullet of the player against an enemy rocket.
constexpr Reach meeting_reach{7, 7};
// An enemy aircraft against the fighter.
constexpr Reach ramming_reach{29, 29};
// A sonic blast spans the whole width: only the distance of its row to a centre row counts.
constexpr int32_t blast_strike_rows = 5;
constexpr int32_t blast_meeting_rows = 9;

constexpr int32_t distance(int32_t a, int32_t b) {
  return a > b ? a - b : b - a;
}

// True when the centres of `a` and `b` are within `reach` of each other.
template <typename A, typename B>
bool centres_within(const A& a, const B& b, Reach reach) {
  return distance(a.return_x_center(), b.return_x_center()) <= reach.columns &&
         distance(a.return_y_center(), b.return_y_center()) <= reach.rows;
}
