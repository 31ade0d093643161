#pragma once

struct BITMAP;
class Bullet;
class Enemy;
class Fighter;
class Rocket;
class Sonic_blast;
struct Wave;

// The number of waves on mission 2's sea.
constexpr int wave_count = 250;

// Composes one whole frame of ISLES in `target` and copies it to the screen (unless `target` is
// the screen): the blue sea with its waves and islands, the fighter under everything that flies,
// the launched munitions, every aircraft (wrecks too, under their explosions), the explosions and
// the status line on top. Drawing also animates and moves the waves, moves the islands on, steps
// the explosions, parks finished wrecks and counts destroyed enemies into `points`. `table` is
// the mission's picture table: slots 3 and 4 are the aircraft explosions, 7 and 8 the rocket
// explosions, 9 to 15 the islands.
void display_level_2(Fighter* fighter, Enemy* group_1, Enemy* group_2, Enemy* group_3,
                     Enemy* group_4, Enemy* group_5, Enemy* group_6, Rocket* pa_rockets,
                     Rocket* enemy_rockets_1, Rocket* enemy_rockets_2, Rocket* enemy_rockets_3,
                     Bullet* bullets, Sonic_blast* blasts, Wave* waves, BITMAP** table,
                     BITMAP* target, int group_1_count, int group_2_count, int group_3_count,
                     int group_4_count, int group_5_count, int group_6_count, int pa_rockets_count,
                     int enemy_rockets_1_count, int enemy_rockets_2_count,
                     int enemy_rockets_3_count, int bullets_count, int blasts_count);
