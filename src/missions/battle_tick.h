#pragma once

#include <vector>

class Bullet;
class Enemy;
class Fighter;
class Rocket;
class Sonic_blast;

// The battle of one mission as the tick walks it: the fighter and the player's munitions, the
// enemy groups, the rocket pools the firing groups launch from, and how each part of a group
// flies. A mission fills these from its tables; the objects stay the mission's.

struct Enemy_group {
  Enemy* enemies;
  int count;
};

// One firing group's rockets: the whole supply of the group for the mission, with the step
// counter and the next shooter that pace its launches.
struct Rocket_pool {
  Rocket* rockets;
  int count;
  int group;  // index into Battle::groups
  int retries;
  int step_counter;
  int shooter;
};

// Enemy::move, Enemy::move_2 and Enemy::move_3.
enum class Flight_pattern { straight, zigzag, patrol };

// How enemies first..first + count - 1 of a group fly: the pattern, and its steps down (dy) and
// sideways (dx) in pixels per tick.
struct Enemy_flight {
  int group;
  int first;
  int count;
  Flight_pattern pattern;
  int dy;
  int dx;
};

struct Battle {
  Fighter* fighter;
  // As long as pa_rockets_number, pa_bullets_number and pa_blasts_number.
  Rocket* rockets;
  Bullet* bullets;
  Sonic_blast* blasts;
  std::vector<Enemy_group> groups;
  std::vector<Rocket_pool> pools;
  std::vector<Enemy_flight> flights;
  // Ticks between two launches of a firing group.
  int period;
};

// Everything a tick does after its frame, in this order: the fighter's move, the launches asked
// for in the last tick, the enemies' launches, this tick's fire requests, the flight and strikes
// of the bullets, rockets and sonic blasts, the enemy rockets, the meetings of munitions with
// enemy rockets, ramming, and the enemies' moves.
void battle_tick(Battle& battle);
