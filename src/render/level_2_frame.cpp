/*
 * Builds a mission 2 frame back to front, each layer painted over the ones before, so the order of
 * the calls decides what hides what. Drawing and game state advance together: the sea and the
 * explosion calls move their objects on as they draw. It must therefore run just once per tick, as
 * a second call would scroll the sea and age the explosions twice.
 */
#include "render/level_2_frame.h"

#include <allegro.h>

#include "battle/enemy.h"
#include "battle/fighter.h"
#include "render/explosions.h"
#include "render/frame_parts.h"
#include "render/sea.h"
#include "render/sea_memory.h"
#include "render/sprite.h"
#include "render/status_line.h"

namespace {
// Slots of the picture table.
constexpr int explode1 = 3;
constexpr int explode2 = 4;
constexpr int s_explosion1 = 7;
constexpr int s_explosion2 = 8;
}  // namespace

// `waves` must hold at least wave_count entries, as its length is not passed; the other arrays
// come with their counts.
void display_level_2(Fighter* fighter, Enemy* group_1, Enemy* group_2, Enemy* group_3,
                     Enemy* group_4, Enemy* group_5, Enemy* group_6, Rocket* pa_rockets,
                     Rocket* enemy_rockets_1, Rocket* enemy_rockets_2, Rocket* enemy_rockets_3,
                     Bullet* bullets, Sonic_blast* blasts, Wave* waves, BITMAP** table,
                     BITMAP* target, int group_1_count, int group_2_count, int group_3_count,
                     int group_4_count, int group_5_count, int group_6_count, int pa_rockets_count,
                     int enemy_rockets_1_count, int enemy_rockets_2_count,
                     int enemy_rockets_3_count, int bullets_count, int blasts_count) {
  Enemy* const groups[] = {group_1, group_2, group_3, group_4, group_5, group_6};
  const int group_counts[] = {group_1_count, group_2_count, group_3_count,
                              group_4_count, group_5_count, group_6_count};
  Rocket* const pools[] = {enemy_rockets_1, enemy_rockets_2, enemy_rockets_3};
  const int pool_counts[] = {enemy_rockets_1_count, enemy_rockets_2_count, enemy_rockets_3_count};

  // Either branch moves the waves and islands on exactly once: the memory's draw() does so itself,
  // so nothing may step them after it.
  if (Sea_memory* memory = kept_sea_memory()) {
    memory->draw(target, waves, wave_count, table);
  } else {
    clear_to_color(target, makecol(0, 0, 255));
    for (int w = 0; w < wave_count; ++w) {
      step_wave(waves[w], target);
    }
    display_isles(target, table);
  }

  // Over the sea the fighter flies under its munitions and the enemies, and its picture stays
  // under its explosion until that parks it.
  draw_at(target, fighter->return_picture(), fighter->return_x(), fighter->return_y());
  draw_launched_rockets(target, pa_rockets, pa_rockets_count);
  for (int p = 0; p < 3; ++p) {
    draw_launched_rockets(target, pools[p], pool_counts[p]);
  }
  draw_launched_bullets(target, bullets, bullets_count);
  draw_launched_blasts(target, blasts, blasts_count);
  for (int g = 0; g < 6; ++g) {
    draw_enemies(target, groups[g], group_counts[g], true);
  }

  // A separate pass, so that no aircraft of a later group covers an explosion. An enemy at phase 0
  // leaves successive frames at phases 3, 5, 7, 8 and 9, and is parked at 9.
  for (int g = 0; g < 6; ++g) {
    display_explosion(groups[g], table[explode1], table[explode2], target, group_counts[g]);
  }
  for (int p = 0; p < 3; ++p) {
    display_small_explosion(pools[p], table[s_explosion1], table[s_explosion2], target,
                            pool_counts[p]);
  }
  display_small_explosion(pa_rockets, table[s_explosion1], table[s_explosion2], target,
                          pa_rockets_count);
  display_fighter_explosion(fighter, table[explode1], table[explode2], target);
  display_fighter_info(target, fighter);

  // A frame composed on the screen itself is shown already.
  if (target != screen) {
    // Copied only when complete, so the half-drawn layers never show.
    blit(target, screen, 0, 0, 0, 0, 640, 480);
  }
}
