#pragma once

struct BITMAP;
class Enemy;
class Fighter;
class Rocket;

// The rockets a firing enemy group launches at the fighter. Each group has its own pool, its whole
// supply for the mission, and its own step counter and next shooter, all kept by the mission.

// Arm `count` rockets: in store, not struck, no position.
void set_enemy_rockets(Rocket* rockets, BITMAP* picture, int count);

// Once per tick for a group: every `period` ticks (the first call included) launch the next rocket
// of the pool from the chosen shooter; in the other ticks choose the next shooter at random,
// redrawing up to `retries` times while the choice is out of view.
void check_enemy_rocket(Rocket* rockets, Enemy* enemies, int period, int* step_counter,
                        int* shooter, int enemy_count, int rocket_count, int retries);

// One tick of every launched rocket of the pool: falling and homing on the fighter's column.
void move_enemy_rocket(Rocket* rockets, const Fighter* fighter, int count);

// Park every launched rocket that has left the screen area for good.
void destroy_enemy_rocket(Rocket* rockets, int count);

// Strikes of the pool's rockets on the fighter, alive or not; each rocket strikes once.
void rocket_hit(Rocket* rockets, Fighter* fighter, int count);
