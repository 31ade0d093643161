#pragma once

#include <allegro.h>

// The recipes that draw each picture of the game. Every one returns a new 32-bit bitmap that
// the caller destroys; sprites are transparent where they are magic pink.

// menu_art.cpp
BITMAP* draw_menu_picture();

// aircraft.cpp: 83 x 63 each
BITMAP* player_jet_sprite(double scale);
BITMAP* draw_pa_fighter();
BITMAP* draw_enemy_fighter_2();
BITMAP* draw_enemy_plane();
BITMAP* draw_enemy_fighter();
BITMAP* draw_enemy_plane_2();
BITMAP* draw_enemy_fighter_3();
BITMAP* draw_enemy_big_rocket();

// rockets.cpp: rockets 39 x 35, the bullet 5 x 5
BITMAP* draw_pa_rocket();
BITMAP* draw_pa_bullet();
BITMAP* draw_enemy_rocket();
BITMAP* draw_enemy_rocket_2();
BITMAP* draw_enemy_rocket_3();

// explosions.cpp: aircraft explosions 83 x 63, rocket explosions 39 x 35
BITMAP* draw_explode1();
BITMAP* draw_explode2();
BITMAP* draw_s_explosion1();
BITMAP* draw_s_explosion2();

// terrain.cpp: mission 1's ground patch
BITMAP* draw_terrain();

// woods.cpp
BITMAP* draw_tree1();
BITMAP* draw_tree2();

// airport.cpp
BITMAP* draw_starting_line();
BITMAP* draw_building4();
BITMAP* draw_building5();

// town.cpp
BITMAP* draw_building1();
BITMAP* draw_building2();
BITMAP* draw_building3();

// road.cpp
BITMAP* draw_road();
BITMAP* draw_car1();
BITMAP* draw_car1_2();
// The lorry of car1_2 without its shadow, to stand it on other ground.
BITMAP* army_lorry();

// sea.cpp: mission 2 waves and islands
BITMAP* draw_wave1();
BITMAP* draw_wave2();
BITMAP* draw_wave3();
BITMAP* draw_wave4();
BITMAP* draw_island1();
BITMAP* draw_island2();
BITMAP* draw_island3();
BITMAP* draw_island4();
BITMAP* draw_island5();
BITMAP* draw_island6();
BITMAP* draw_island7();

// medal.cpp
BITMAP* draw_medal_of_velmo();
