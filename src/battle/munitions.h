#pragma once

#include <cstdint>

#include "battle/object.h"

class Fighter;

// A rocket, the player's or an enemy's. Armed in store until launched; once launched it stays
// launched for the rest of the mission, and out of play it is only parked off the screen.
class Rocket : public Object {
 public:
  void set_status(int status) { this->status = status; }
  int return_status() const { return status; }
  void set_phase(int phase) { this->phase = phase; }
  int return_phase() const { return phase; }
  void set_rocket_position(int x, int y) { set_position(x, y); }
  int return_x_center() const { return x + 19; }
  int return_y_center() const { return y + 17; }
  // One tick of a player's rocket: straight up for a fixed number of ticks, then it stays put.
  void pa_move();
  // One tick of a launched enemy rocket: it falls and slides towards the fighter's column,
  // whether the fighter is alive or not, and after it has struck.
  void enemy_move(const Fighter* fighter);

  // Set once the rocket has struck; the explosion drawing then plays its explosion.
  bool return_hit() const { return hit; }
  void set_hit(bool hit) { this->hit = hit; }
  int return_explosion_phase() const { return explosion_phase; }
  void set_explosion_phase(int phase) { explosion_phase = phase; }

 private:
  int32_t status;
  int32_t phase;
  bool hit;
  int32_t explosion_phase;
};

// A bullet of the player's machine gun.
class Bullet : public Object {
 public:
  void set_status(int status) { this->status = status; }
  int return_status() const { return status; }
  void set_phase(int phase) { this->phase = phase; }
  int return_phase() const { return phase; }
  int return_x_center() const { return x + 2; }
  int return_y_center() const { return y + 2; }
  // Straight up for a fixed number of ticks, then it stays put.
  void pa_move();

 private:
  int32_t status;
  int32_t phase;
};

// A sonic blast: a wave across the whole width of the screen, so it has a row and no column.
class Sonic_blast {
 public:
  void set_position(int y) { this->y = y; }
  int return_y() const { return y; }
  void set_status(int status) { this->status = status; }
  int return_status() const { return status; }
  void set_phase(int phase) { this->phase = phase; }
  int return_phase() const { return phase; }
  // Rises for a fixed number of ticks, then it stays put.
  void pa_move();

 private:
  int32_t y;
  int32_t status;
  int32_t phase;
};
