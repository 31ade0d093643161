#pragma once

#include <cstdint>

#include "battle/object.h"

struct BITMAP;

// An enemy aircraft, or one of the big rockets that fly down in formation. A group of them
// shares a picture, a starting energy and one of three movement patterns; the mission places
// them above the screen so that they fly into view one after another.
class Enemy : public Object {
 public:
  // Energy as given; the zigzag phase drawn at random so that a group does not zigzag in step.
  void init(int health);
  // Straight down, while alive and not yet flown away.
  void move(int dy);
  // Down with a sideways zigzag, while alive and not yet flown away.
  void move_2(int dy, int dx);
  // Down to row 100, then a zigzag between columns 10 and 540 with bursts of diving. Goes on
  // after the enemy is destroyed and after it has left the screen.
  void move_3(int dy, int dx);

  // Far enough below the screen to stop for good.
  bool flown_away() const { return y > 520; }
  // Named as the fighter's: true once the energy is used up.
  bool fighter_destroyed() const { return health <= 0; }
  // No floor: hits on a wreck take its energy further below 0.
  void modify_health(int delta) { health += delta; }
  int return_x_center() const { return x + 41; }
  int return_y_center() const { return y + 31; }

  int return_health() const { return health; }
  int return_move_phase() const { return move_phase; }
  // The explosion drawing steps the wreck's explosion on with these.
  int return_explosion_phase() const { return explosion_phase; }
  void set_explosion_phase(int phase) { explosion_phase = phase; }

 private:
  // Keeps a zigzagging enemy within columns 10..540, one column per tick.
  void keep_to_columns();

  int32_t health;
  int32_t move_phase;
  int32_t explosion_phase;
};

// Prepares a group of `count` enemies with one picture and one starting energy, in index order.
void set_enemy_fighters(Enemy* enemies, BITMAP* picture, int count, int health);
