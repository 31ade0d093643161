#pragma once

struct BITMAP;
class Bullet;
class Enemy;
class Fighter;
class Rocket;
class Sonic_blast;

// Composes one whole frame of THE BASE in `target` and copies it to the screen (unless `target`
// is the screen): the green ground and its six scenery layers, the launched munitions, the
// fighter, the live enemies over them, the explosions and the status line on top. Drawing also
// moves the scenery on, steps the explosions, parks finished wrecks and counts destroyed enemies
// into `points`. While a Ground_memory is kept (a mission in flight), the ground is the last
// frame's moved down a row, with only its new top row drawn.
//
// The bullet and sonic blast arrays are as long as pa_bullets_number and pa_blasts_number.
void display_level_1(Fighter* fighter, Enemy* group_1, Enemy* group_2, Enemy* group_3,
                     Rocket* pa_rockets, Rocket* enemy_rockets_1, Rocket* enemy_rockets_2,
                     Bullet* bullets, Sonic_blast* blasts, BITMAP* explosion_1, BITMAP* explosion_2,
                     BITMAP* small_explosion_1, BITMAP* small_explosion_2, BITMAP* tree_1,
                     BITMAP* tree_2, BITMAP* terrain, BITMAP* starting_line, BITMAP* building_4,
                     BITMAP* building_5, BITMAP* road, BITMAP* building_1, BITMAP* building_2,
                     BITMAP* building_3, BITMAP* car_1, BITMAP* car_1_copy, BITMAP* car_1_2,
                     BITMAP* target, int* ground_x, int* ground_y, int pa_rockets_count,
                     int enemy_rockets_1_count, int enemy_rockets_2_count, int group_1_count,
                     int group_2_count, int group_3_count);
