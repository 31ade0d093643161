#include "battle/enemy.h"
#include "base/random.h"

#include <cstdlib>

namespace {

// Below this row an enemy has left the screen for good; move and move_2 stop there.
constexpr int32_t gone_row = 520;

// move_2: 40 ticks to the right, one straight down, 39 to the left.
constexpr int32_t zigzag_ticks = 80;
constexpr int32_t zigzag_turn = 40;

// move_3: the entry descent ends below row 99; then a cycle of 81 ticks: 15 diving right,
// 15 sliding right, 15 diving left, 15 sliding left, 21 standing.
constexpr int32_t entry_row = 99;
constexpr int32_t last_right_phase = 29;
constexpr int32_t last_right_dive_phase = 14;
constexpr int32_t last_left_phase = 59;
constexpr int32_t last_left_dive_phase = 44;
constexpr int32_t last_correction_phase = 79;
constexpr int32_t last_phase = 80;
constexpr int32_t dive_factor = 3;
// A slide needs room on both sides; an enemy exactly on column 10 or 540 stays there.
constexpr int32_t left_column = 10;
constexpr int32_t right_column = 540;

}  // namespace

void Enemy::init(int health) {
  this->health = health;
  explosion_phase = 0;
  move_phase = game_rand() % zigzag_ticks;
}

void Enemy::move(int dy) {
  if (health > 0 && y <= gone_row) {
    y += dy;
  }
}

void Enemy::move_2(int dy, int dx) {
  if (health <= 0 || y > gone_row) {
    return;
  }
  y += dy;
  if (move_phase < zigzag_turn) {
    x += dx;
  } else if (move_phase > zigzag_turn) {
    x -= dx;
  }
  if (++move_phase >= zigzag_ticks) {
    move_phase = 0;
  }
}

void Enemy::keep_to_columns() {
  if (x < left_column) {
    ++x;
  }
  if (x > right_column) {
    --x;
  }
}

void Enemy::move_3(int dy, int dx) {
  if (y <= entry_row) {
    y += dy;
    return;
  }
  const bool room_to_slide = x > left_column && x < right_column;
  if (move_phase <= last_right_phase) {
    if (room_to_slide) {
      x += dx;
    }
    keep_to_columns();
    if (move_phase <= last_right_dive_phase) {
      y += dive_factor * dy;
    }
  } else if (move_phase <= last_left_phase) {
    if (room_to_slide) {
      x -= dx;
    }
    keep_to_columns();
    if (move_phase <= last_left_dive_phase) {
      y += dive_factor * dy;
    }
  } else if (move_phase <= last_correction_phase) {
    keep_to_columns();
  }
  if (++move_phase > last_phase) {
    move_phase = 0;
  }
}

void set_enemy_fighters(Enemy* enemies, BITMAP* picture, int count, int health) {
  for (int i = 0; i < count; ++i) {
    enemies[i].init(health);
    enemies[i].set_picture(picture);
  }
}
