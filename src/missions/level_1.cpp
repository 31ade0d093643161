#include "missions/level_1.h"

#include <allegro.h>

#include <cstdlib>

#include "battle/enemy_rockets.h"
#include "battle/player_weapons.h"
#include "main/game_state.h"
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

// The enemy groups: how many, their picture and their energy.
struct Group_row {
  int count;
  Picture picture;
  int health;
};
constexpr Group_row group_rows[3] = {
    {20, enemy_fighter_2, 50},
    {30, enemy_plane, 20},
    {40, enemy_fighter_2, 50},
};

// Groups 1 and 3 fire, each from a pool of its own that is its whole supply for the mission.
constexpr int pool_1_size = 200;
constexpr int pool_2_size = 500;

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
    x = std::rand() % 600;
  }
  for (int& y : ground_y_) {
    y = std::rand() % 3700 - 3100;
  }
  set_munition_supply(munition_supplies);
  buf = create_bitmap(640, 480);
  pictures_ = std::make_unique<Picture_set>(picture_files, picture_count);
  if (!ready()) {
    return;
  }
  const Picture_set& picture = *pictures_;

  rockets_.resize(static_cast<size_t>(pa_rockets_number));
  pool_1_.resize(pool_1_size);
  pool_2_.resize(pool_2_size);
  bullets_.resize(static_cast<size_t>(pa_bullets_number));
  blasts_.resize(static_cast<size_t>(pa_blasts_number));
  set_pa_rockets(rockets_.data(), picture[pa_rocket]);
  set_enemy_rockets(pool_1_.data(), picture[enemy_rocket], pool_1_size);
  set_enemy_rockets(pool_2_.data(), picture[enemy_rocket], pool_2_size);
  set_pa_bullets(bullets_.data(), picture[pa_bullet]);
  set_pa_blasts(blasts_.data());

  fighter_ = std::make_unique<Fighter>(fighter_x, fighter_y);
  fighter_->set_picture(picture[pa_fighter]);

  std::vector<Enemy>* const groups[] = {&group_1_, &group_2_, &group_3_};
  for (int g = 0; g < 3; ++g) {
    const Group_row& row = group_rows[g];
    groups[g]->resize(static_cast<size_t>(row.count));
    set_enemy_fighters(groups[g]->data(), picture[row.picture], row.count, row.health);
  }
  Enemy* const group_arrays[] = {group_1_.data(), group_2_.data(), group_3_.data()};
  scatter_enemies(group_arrays, scatters, sizeof scatters / sizeof scatters[0]);

  Battle& battle = flight_.battle;
  battle.fighter = fighter_.get();
  battle.rockets = rockets_.data();
  battle.bullets = bullets_.data();
  battle.blasts = blasts_.data();
  for (int g = 0; g < 3; ++g) {
    battle.groups.push_back({group_arrays[g], group_rows[g].count});
  }
  //                  rockets         count        group retries
  battle.pools = {{pool_1_.data(), pool_1_size, 0, 5, 0, 0},
                  {pool_2_.data(), pool_2_size, 2, 10, 0, 0}};
  battle.flights.assign(std::begin(enemy_flights), std::end(enemy_flights));
  battle.period = enemy_fire_period();
  flight_.level = 0;
  flight_.draw_frame = [this] { draw_frame(); };
}

Level_1::~Level_1() {
  // The objects go with their vectors; the pictures with their set.
  pictures_.reset();
  if (buf != nullptr) {
    destroy_bitmap(buf);
    buf = nullptr;
  }
}

void Level_1::draw_frame() {
  const Picture_set& p = *pictures_;
  display_level_1(fighter_.get(), group_1_.data(), group_2_.data(), group_3_.data(),
                  rockets_.data(), pool_1_.data(), pool_2_.data(), bullets_.data(), blasts_.data(),
                  p[explode1], p[explode2], p[s_explosion1], p[s_explosion2], p[tree1], p[tree2],
                  p[terrain], p[starting_line], p[building4], p[building5], p[road], p[building1],
                  p[building2], p[building3], p[car1], p[car1_copy], p[car1_2], buf, ground_x_,
                  ground_y_, pa_rockets_number, pool_1_size, pool_2_size, group_rows[0].count,
                  group_rows[1].count, group_rows[2].count);
}

void start_level_1(Player& player, int32_t* stop_pointer) {
  Level_1 mission;
  if (!mission.ready()) {
    return;
  }
  fly(mission.flight(), player, stop_pointer);
}
