/*
 * Drawing passes that the frames of both missions run over their arrays of munitions and aircraft.
 * Each walks its array once, skips the objects that are not to be shown and only reads the others,
 * so the order of the calls decides nothing but which picture lies on top.
 */
#include "render/frame_parts.h"

#include <allegro.h>

#include "battle/enemy.h"
#include "battle/munitions.h"
#include "render/sprite.h"

namespace {

template <typename Munition>
void draw_launched(BITMAP* target, const Munition* munitions, int count) {
  for (int i = 0; i < count; ++i) {
    if (munitions[i].return_status() == 1) {
      draw_at(target, munitions[i].return_picture(), munitions[i].return_x(),
              munitions[i].return_y());
    }
  }
}

}  // namespace

void draw_launched_rockets(BITMAP* target, const Rocket* rockets, int count) {
  draw_launched(target, rockets, count);
}

void draw_launched_bullets(BITMAP* target, const Bullet* bullets, int count) {
  draw_launched(target, bullets, count);
}

void draw_launched_blasts(BITMAP* target, const Sonic_blast* blasts, int count) {
  const int red = makecol(255, 0, 0);
  for (int i = 0; i < count; ++i) {
    if (blasts[i].return_status() == 1) {
      const int y = blasts[i].return_y();
      // At y = 200 the two lines fill rows 200 and 199; x = 640 is one past the last column of a
      // 640-wide target and is clipped.
      line(target, 0, y, 640, y, red);
      line(target, 0, y - 1, 640, y - 1, red);
    }
  }
}

void draw_enemies(BITMAP* target, const Enemy* enemies, int count, bool wrecks_too) {
  for (int i = 0; i < count; ++i) {
    if (wrecks_too || !enemies[i].fighter_destroyed()) {
      draw_at(target, enemies[i].return_picture(), enemies[i].return_x(), enemies[i].return_y());
    }
  }
}
