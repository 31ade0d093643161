#include "catalogue.h"

#include "recipes.h"

const Picture_recipe catalogue[] = {
    // The player's side and the explosions, in both missions.
    {"pa_fighter.bmp", draw_pa_fighter},
    {"pa_rocket.bmp", draw_pa_rocket},
    {"pa_bullet.bmp", draw_pa_bullet},
    {"explode1.bmp", draw_explode1},
    {"explode2.bmp", draw_explode2},
    {"s_explosion1.bmp", draw_s_explosion1},
    {"s_explosion2.bmp", draw_s_explosion2},
    // Mission 1, THE BASE.
    {"enemy_fighter_2.bmp", draw_enemy_fighter_2},
    {"enemy_plane.bmp", draw_enemy_plane},
    {"enemy_rocket.bmp", draw_enemy_rocket},
    {"terrain.bmp", draw_terrain},
    {"tree1.bmp", draw_tree1},
    {"tree2.bmp", draw_tree2},
    {"starting_line.bmp", draw_starting_line},
    {"building4.bmp", draw_building4},
    {"building5.bmp", draw_building5},
    {"road.bmp", draw_road},
    {"car1.bmp", draw_car1},
    {"car1_2.bmp", draw_car1_2},
    {"building1.bmp", draw_building1},
    {"building2.bmp", draw_building2},
    {"building3.bmp", draw_building3},
    // Mission 2, ISLES.
    {"enemy_fighter.bmp", draw_enemy_fighter},
    {"enemy_plane_2.bmp", draw_enemy_plane_2},
    {"enemy_fighter_3.bmp", draw_enemy_fighter_3},
    {"enemy_big_rocket.bmp", draw_enemy_big_rocket},
    {"enemy_rocket_2.bmp", draw_enemy_rocket_2},
    {"enemy_rocket_3.bmp", draw_enemy_rocket_3},
    {"wave1.bmp", draw_wave1},
    {"wave2.bmp", draw_wave2},
    {"wave3.bmp", draw_wave3},
    {"wave4.bmp", draw_wave4},
    {"island1.bmp", draw_island1},
    {"island2.bmp", draw_island2},
    {"island3.bmp", draw_island3},
    {"island4.bmp", draw_island4},
    {"island5.bmp", draw_island5},
    {"island6.bmp", draw_island6},
    {"island7.bmp", draw_island7},
    // The screens around the missions.
    {"menu.bmp", draw_menu_picture},
    {"medal_of_velmo.bmp", draw_medal_of_velmo},
};

const int catalogue_size = sizeof catalogue / sizeof catalogue[0];
