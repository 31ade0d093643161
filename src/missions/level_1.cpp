#include "missions/level_1.h"

#include <allegro.h>

#include <cstdlib>
#include <iterator>

#include "base/game_state.h"
#include "base/random.h"
#include "missions/mission_setup.h"
#include "render/level_1_frame.h"

namespace {

// The pictures of THE BASE, loaded in this order. The two cars of one file are two pictures.
enum Picture {
  pa_fighter,
  enemy_fighter_2,
  pa_rocket,
  explode1,
  explode2,
  pa_bullet,
  enemy_rocket,
  s_explosion1,
  s_explosion2,
  tree1,
  tree2,
  terrain,
  enemy_plane,
  starting_line,
  building4,
  building5,
  road,
  building1,
  building2,
  building3,
  car1,
  car1_copy,
  car1_2,
  picture_count
};

constexpr const char* picture_files[picture_count] = {
    "data/pa_fighter.bmp",   "data/enemy_fighter_2.bmp",
    "data/pa_rocket.bmp",    "data/explode1.bmp",
    "data/explode2.bmp",     "data/pa_bullet.bmp",
    "data/enemy_rocket.bmp", "data/s_explosion1.bmp",
    "data/s_explosion2.bmp", "data/tree1.bmp",
    "data/tree2.bmp",        "data/terrain.bmp",
    "data/enemy_plane.bmp",  "data/starting_line.bmp",
    "data/building4.bmp",    "data/building5.bmp",
    "data/road.bmp",         "data/building1.bmp",
    "data/building2.bmp",    "data/building3.bmp",
    "data/car1.bmp",         "data/car1.bmp",
    "data/car1_2.bmp",
};

// By difficulty 1, 2, 3.
constexpr Munition_supply munition_supplies[3] = {
    // rockets  bullets  blasts
    {40, 400, 15},
    {30, 300, 10},
    {20, 250, 5},
};

constexpr Group_row group_rows[] = {
    // count  picture          energy
    {20, enemy_fighter_2, 50},
    {30, enemy_plane, 20},
    {40, enemy_fighter_2, 50},
};

// Groups 1 and 3 fire, each from a pool of its own that is its whole supply for the mission.
constexpr Pool_row pool_rows[] = {
    // count  picture       group  retries
    {200, enemy_rocket, 0, 5},
    {500, enemy_rocket, 2, 10},
};

// Where the enemies wait above the screen: the whole schedule of the mission is in these rows
// and the speeds of their flights.
constexpr Enemy_scatter scatters[] = {
    // group first count  x from  values  y from  values
    {0, 0, 20, 30, 580, -1800, 1500},
    {1, 0, 30, 30, 580, -7000, 1000},
    {2, 0, 20, 20, 580, -8000, 2000},
    {2, 20, 20, 20, 580, -5000, 2000},
};

constexpr Enemy_flight enemy_flights[] = {
    // group first count pattern                  dy  dx
    {0, 0, 20, Flight_pattern::straight, 3, 0},
    {2, 0, 20, Flight_pattern::straight, 3, 0},
    {2, 20, 20, Flight_pattern::zigzag, 3, 3},
    {1, 0, 30, Flight_pattern::zigzag, 4, 4},
};

constexpr int fighter_x = 300;
constexpr int fighter_y = 415;

}  // namespace

Level_1::Level_1() {
  for (int& x : ground_x_) {
    x = game_rand() % 600;
  }
  for (int& y : ground_y_) {
    y = game_rand() % 3700 - 3100;
  }
  set_munition_supply(munition_supplies);
  const bool screen_taken = frame_target_.take();
  pictures_.load(picture_files, picture_count);
  run_length_copies_.keep(pictures_);
  BITMAP* const* table = pictures_.slots(0);
  forces_.arm_munitions(table[pa_rocket], table[pa_bullet]);
  forces_.arm_pools(pool_rows, std::size(pool_rows), table);
  forces_.create_fighter(fighter_x, fighter_y, table[pa_fighter]);
  forces_.create_groups(group_rows, std::size(group_rows), table);
  scatter_enemies(forces_.group_arrays().data(), scatters, std::size(scatters));

  flight_.battle = forces_.battle(enemy_flights, std::size(enemy_flights), enemy_fire_period());
  flight_.level = 0;
  flight_.draw_frame = [this] { draw_frame(); };
  ready_ = screen_taken && pictures_.check();
}

void Level_1::draw_frame() {
  const Picture_set& p = pictures_;
  Mission_forces& f = forces_;
  display_level_1(f.fighter(), f.group(0), f.group(1), f.group(2), f.rockets(), f.pool(0),
                  f.pool(1), f.bullets(), f.blasts(), p[explode1], p[explode2], p[s_explosion1],
                  p[s_explosion2], p[tree1], p[tree2], p[terrain], p[starting_line], p[building4],
                  p[building5], p[road], p[building1], p[building2], p[building3], p[car1],
                  p[car1_copy], p[car1_2], buf, ground_x_, ground_y_, pa_rockets_number,
                  f.pool_count(0), f.pool_count(1), f.group_count(0), f.group_count(1),
                  f.group_count(2));
}

void start_level_1(Player& player, int32_t* stop_pointer) {
  fly_when_ready<Level_1>(player, stop_pointer);
}
