/*
 * Builds one flight of mission 2 from constant tables and hands it to the shared tick loop. The
 * constructor loads the pictures, creates and arms the forces with them, places the enemies, and
 * then gathers pointers to it all in flight_, whose draw callback comes back to this object. The
 * table rows number groups from 0, while the comments beside them count from 1.
 */
#include "missions/level_2.h"

#include <allegro.h>

#include <cstdlib>
#include <iterator>

#include "base/game_state.h"
#include "base/random.h"
#include "missions/mission_setup.h"
#include "render/end_game.h"

namespace {

// The slots of the picture table, filled in this order.
enum Slot {
  pa_fighter,
  enemy_fighter,
  pa_rocket,
  explode1,
  explode2,
  pa_bullet,
  enemy_rocket_2,
  s_explosion1,
  s_explosion2,
  island1,
  island2,
  island3,
  island4,
  island5,
  island6,
  island7,
  enemy_big_rocket,
  enemy_plane_2,
  enemy_fighter_3,
  enemy_rocket_3,
  slot_count
};

// Entry k is the file for slot k of the enum, so both lists must change together. A name too many
// does not compile, but one too few leaves a null pointer at the end.
constexpr const char* table_files[slot_count] = {
    "data/pa_fighter.bmp",      "data/enemy_fighter.bmp",    "data/pa_rocket.bmp",
    "data/explode1.bmp",        "data/explode2.bmp",         "data/pa_bullet.bmp",
    "data/enemy_rocket_2.bmp",  "data/s_explosion1.bmp",     "data/s_explosion2.bmp",
    "data/island1.bmp",         "data/island2.bmp",          "data/island3.bmp",
    "data/island4.bmp",         "data/island5.bmp",          "data/island6.bmp",
    "data/island7.bmp",         "data/enemy_big_rocket.bmp", "data/enemy_plane_2.bmp",
    "data/enemy_fighter_3.bmp", "data/enemy_rocket_3.bmp",
};

// Every wave loads the four pictures of its animation for itself.
constexpr const char* wave_files[4] = {"data/wave1.bmp", "data/wave2.bmp", "data/wave3.bmp",
                                       "data/wave4.bmp"};

// By difficulty 1, 2, 3.
constexpr Munition_supply munition_supplies[3] = {
    // rockets  bullets  blasts
    {50, 500, 20},
    {40, 400, 15},
    {30, 300, 5},
};

// A row's position is its group number, which the pools, formations, scatters and flights below
// refer to.
constexpr Group_row group_rows[] = {
    // count  picture           energy
    {8, enemy_big_rocket, 70}, {16, enemy_big_rocket, 70}, {30, enemy_fighter, 100},
    {30, enemy_plane_2, 60},   {20, enemy_fighter, 100},   {7, enemy_fighter_3, 200},
};

// Groups 3, 5 and 6 fire, each from a pool of its own.
constexpr Pool_row pool_rows[] = {
    // count  picture         group  retries
    {600, enemy_rocket_2, 2, 5},
    {600, enemy_rocket_2, 4, 10},
    {600, enemy_rocket_3, 5, 10},
};

// The big rockets of groups 1 and 2 come in fixed formations.
struct Formation_place {
  // Only 0 and 1 are valid here, as the constructor keeps just two counters for placing
  // formations.
  int group;
  int32_t x;
  int32_t y;
};
// The 8 and 16 rows match the sizes of groups 0 and 1, so each big rocket gets one place.
constexpr Formation_place formations[] = {
    // Group 1: two rows of four.
    {0, 5, -100},
    {0, 170, -100},
    {0, 335, -100},
    {0, 500, -100},
    {0, 5, -300},
    {0, 170, -300},
    {0, 335, -300},
    {0, 500, -300},
    // Group 2: two slanting rows, then two straight ones.
    {1, 5, -400},
    {1, 120, -390},
    {1, 235, -380},
    {1, 350, -370},
    {1, 550, -700},
    {1, 435, -690},
    {1, 320, -680},
    {1, 205, -670},
    {1, 30, -900},
    {1, 195, -900},
    {1, 360, -900},
    {1, 525, -900},
    {1, 30, -1000},
    {1, 195, -1000},
    {1, 360, -1000},
    {1, 525, -1000},
};

// The counts 30, 30, 20 and 7 cover the whole of groups 2 to 5, which have no formation.
constexpr Enemy_scatter scatters[] = {
    // group first count  x from  values  y from  values
    {2, 0, 30, 15, 540, -4000, 3000},
    {3, 0, 30, 15, 540, -3300, 1300},
    {4, 0, 20, 15, 540, -4500, 1300},
    {5, 0, 7, 15, 540, -5000, 1000},
};

// Each enemy of the six groups is covered exactly once. One left out would never be moved by the
// tick.
constexpr Enemy_flight enemy_flights[] = {
    // group first count pattern                  dy  dx
    {0, 0, 8, Flight_pattern::straight, 2, 0}, {1, 0, 16, Flight_pattern::straight, 2, 0},
    {2, 0, 30, Flight_pattern::zigzag, 2, 3},  {3, 0, 30, Flight_pattern::zigzag, 3, 3},
    {4, 0, 20, Flight_pattern::zigzag, 2, 3},  {5, 0, 7, Flight_pattern::patrol, 2, 1},
};

constexpr int fighter_x = 300;
constexpr int fighter_y = 415;

}  // namespace

Level_2::Level_2() {
  for (Wave& wave : waves_) {
    // The value returned is the first slot of this batch, so a wave's four pictures are first to
    // first + 3.
    const int first = pictures_.load(wave_files, 4);
    for (int k = 0; k < 4; ++k) {
      wave.pictures[k] = pictures_[first + k];
    }
    // Frames start at 0 to 3, x at 10 to 629 and y at -3000 to 749. Reordering these draws would
    // give the waves other values from the same random sequence.
    wave.frame = game_rand() % 4;
    wave.counter = 0;
    wave.x = 10 + game_rand() % 620;
    wave.y = -3000 + game_rand() % 3750;
  }
  // Goes ahead of arm_munitions, whose arrays take their sizes from the munition counts.
  set_munition_supply(munition_supplies);
  // Only remembered here: set-up runs on to its end even if this fails, and ready_ takes it into
  // account.
  const bool screen_taken = frame_target_.take();
  // The waves' pictures hold the earlier slots, so the table starts where this load begins and
  // Slot values count from there.
  table_ = pictures_.slots(pictures_.load(table_files, slot_count));
  run_length_copies_.keep(pictures_);
  forces_.create_fighter(fighter_x, fighter_y, table_[pa_fighter]);
  forces_.create_groups(group_rows, std::size(group_rows), table_);
  forces_.arm_munitions(table_[pa_rocket], table_[pa_bullet]);
  forces_.arm_pools(pool_rows, std::size(pool_rows), table_);
  const std::vector<Enemy*> groups = forces_.group_arrays();
  // The next unplaced enemy in groups 0 and 1. The ninth formation row, {1, 5, -400}, therefore
  // goes to enemy 0 of group 1.
  int next_in_group[2] = {0, 0};
  for (const Formation_place& place : formations) {
    groups[static_cast<size_t>(place.group)][next_in_group[place.group]++].set_position(place.x,
                                                                                        place.y);
  }
  scatter_enemies(groups.data(), scatters, std::size(scatters));

  flight_.battle = forces_.battle(enemy_flights, std::size(enemy_flights), enemy_fire_period());
  flight_.level = 1;
  // The callback holds this object's address, so the object must not move while the flight is in
  // use.
  flight_.draw_frame = [this] { draw_frame(); };
  flight_.after_score = end_game;
  ready_ = screen_taken && pictures_.check();
}

void Level_2::draw_frame() {
  Mission_forces& f = forces_;
  // The counts are plain positional numbers, so two in the wrong order would still compile. They
  // follow the order of the arrays: groups, rockets, pools, bullets, blasts.
  display_level_2(f.fighter(), f.group(0), f.group(1), f.group(2), f.group(3), f.group(4),
                  f.group(5), f.rockets(), f.pool(0), f.pool(1), f.pool(2), f.bullets(), f.blasts(),
                  waves_, table_, buf, f.group_count(0), f.group_count(1), f.group_count(2),
                  f.group_count(3), f.group_count(4), f.group_count(5), pa_rockets_number,
                  f.pool_count(0), f.pool_count(1), f.pool_count(2), pa_bullets_number,
                  pa_blasts_number);
}

void start_level_2(Player& player, int32_t* stop_pointer) {
  fly_when_ready<Level_2>(player, stop_pointer);
}
