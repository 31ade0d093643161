/*
 * Builds one frame of THE BASE from back to front, so the order of the calls decides what covers
 * what. The ground comes through the kept Ground_memory or straight from a lambda that paints the
 * six layers; munitions, aircraft, explosions and the status line follow, and the result is
 * blitted to the screen. Several of these passes also change the game's state, such as the scroll
 * of the layers and the phases of the explosions. A frame must therefore be composed once per tick
 * of the scenery, not redrawn at will.
 */
#include "render/level_1_frame.h"

#include <allegro.h>

#include "base/game_state.h"
#include "battle/fighter.h"
#include "render/explosions.h"
#include "render/frame_parts.h"
#include "render/ground_memory.h"
#include "render/level_1_scenery.h"
#include "render/sprite.h"
#include "render/status_line.h"

namespace {
// Of the 200 ground tiles the mission places, the frame draws the first 100.
constexpr int ground_tiles_drawn = 100;
}  // namespace

void display_level_1(Fighter* fighter, Enemy* group_1, Enemy* group_2, Enemy* group_3,
                     Rocket* pa_rockets, Rocket* enemy_rockets_1, Rocket* enemy_rockets_2,
                     Bullet* bullets, Sonic_blast* blasts, BITMAP* explosion_1, BITMAP* explosion_2,
                     BITMAP* small_explosion_1, BITMAP* small_explosion_2, BITMAP* tree_1,
                     BITMAP* tree_2, BITMAP* terrain, BITMAP* starting_line, BITMAP* building_4,
                     BITMAP* building_5, BITMAP* road, BITMAP* building_1, BITMAP* building_2,
                     BITMAP* building_3, BITMAP* car_1, BITMAP* car_1_copy, BITMAP* car_1_2,
                     BITMAP* target, int* ground_x, int* ground_y, int pa_rockets_count,
                     int enemy_rockets_1_count, int enemy_rockets_2_count, int group_1_count,
                     int group_2_count, int group_3_count) {
  // The green ground and its six layers, each over the ones before; every layer moves on a row.
  const auto draw_ground = [&](BITMAP* on) {
    // When the ground is remembered, `on` is a reused one-row bitmap that still holds the row of
    // an earlier frame, so the clear has to come before the layers.
    clear_to_color(on, makecol(0, 128, 0));
    display_ground(terrain, on, ground_tiles_drawn, ground_x, ground_y);
    display_buildings(building_1, building_2, building_3, on);
    display_forests(tree_1, tree_2, on);
    display_airport(starting_line, building_4, building_5, on);
    display_road(road, on);
    display_cars(car_1, car_1_copy, car_1_2, on);
  };
  // Either branch runs draw_ground once. A second run in the same frame would scroll the layers
  // two rows while the remembered picture moves down by one.
  if (Ground_memory* memory = kept_ground_memory()) {
    memory->draw(target, draw_ground);
  } else {
    draw_ground(target);
  }

  draw_launched_rockets(target, pa_rockets, pa_rockets_count);
  draw_launched_rockets(target, enemy_rockets_1, enemy_rockets_1_count);
  draw_launched_rockets(target, enemy_rockets_2, enemy_rockets_2_count);
  draw_launched_bullets(target, bullets, pa_bullets_number);
  draw_launched_blasts(target, blasts, pa_blasts_number);

  // Over the ground, the fighter flies above its own munitions and under the enemies.
  if (!fighter->fighter_destroyed()) {
    draw_at(target, fighter->return_picture(), fighter->return_x(), fighter->return_y());
  }
  // With false a destroyed enemy is left out here and shows only as its explosion, drawn further
  // down.
  draw_enemies(target, group_1, group_1_count, false);
  draw_enemies(target, group_2, group_2_count, false);
  draw_enemies(target, group_3, group_3_count, false);

  // The explosions come after the aircraft so that they cover them. An object parked by these
  // calls has already had its last picture drawn at the old place, so it disappears from the next
  // frame on.
  display_explosion(group_1, explosion_1, explosion_2, target, group_1_count);
  display_explosion(group_2, explosion_1, explosion_2, target, group_2_count);
  display_explosion(group_3, explosion_1, explosion_2, target, group_3_count);
  display_small_explosion(enemy_rockets_1, small_explosion_1, small_explosion_2, target,
                          enemy_rockets_1_count);
  display_small_explosion(enemy_rockets_2, small_explosion_1, small_explosion_2, target,
                          enemy_rockets_2_count);
  display_small_explosion(pa_rockets, small_explosion_1, small_explosion_2, target,
                          pa_rockets_count);
  display_fighter_explosion(fighter, explosion_1, explosion_2, target);
  display_fighter_info(target, fighter);

  // A frame composed on the screen itself is shown already.
  if (target != screen) {
    blit(target, screen, 0, 0, 0, 0, 640, 480);
  }
}
