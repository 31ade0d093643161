/*
 * Ties each picture's file name to the function that draws it and the heading it is listed under.
 * write_contact_sheet walks the table in order, calls each draw function and destroys the bitmap
 * it returns, so a recipe has to hand over a new bitmap on every call.
 */
#include "catalogue.h"

#include "recipes.h"

namespace {
constexpr const char* both = "BOTH MISSIONS";
constexpr const char* base = "MISSION 1, THE BASE";
constexpr const char* isles = "MISSION 2, ISLES";
constexpr const char* screens = "SCREENS";
}  // namespace

// Entries of one group must stay together: the contact sheet starts a heading whenever the group
// text differs from the entry before, so a stray entry would split a group under two headings.
const Picture_recipe catalogue[] = {
    {"pa_fighter.bmp", draw_pa_fighter, both},
    {"pa_rocket.bmp", draw_pa_rocket, both},
    {"pa_bullet.bmp", draw_pa_bullet, both},
    {"explode1.bmp", draw_explode1, both},
    {"explode2.bmp", draw_explode2, both},
    {"s_explosion1.bmp", draw_s_explosion1, both},
    {"s_explosion2.bmp", draw_s_explosion2, both},

    {"enemy_fighter_2.bmp", draw_enemy_fighter_2, base},
    {"enemy_plane.bmp", draw_enemy_plane, base},
    {"enemy_rocket.bmp", draw_enemy_rocket, base},
    {"terrain.bmp", draw_terrain, base},
    {"tree1.bmp", draw_tree1, base},
    {"tree2.bmp", draw_tree2, base},
    {"car1.bmp", draw_car1, base},
    {"car1_2.bmp", draw_car1_2, base},
    {"building4.bmp", draw_building4, base},
    {"building5.bmp", draw_building5, base},
    {"building1.bmp", draw_building1, base},
    {"building2.bmp", draw_building2, base},
    {"starting_line.bmp", draw_starting_line, base},
    {"building3.bmp", draw_building3, base},
    {"road.bmp", draw_road, base},

    {"enemy_fighter.bmp", draw_enemy_fighter, isles},
    {"enemy_plane_2.bmp", draw_enemy_plane_2, isles},
    {"enemy_fighter_3.bmp", draw_enemy_fighter_3, isles},
    {"enemy_big_rocket.bmp", draw_enemy_big_rocket, isles},
    {"enemy_rocket_2.bmp", draw_enemy_rocket_2, isles},
    {"enemy_rocket_3.bmp", draw_enemy_rocket_3, isles},
    {"wave1.bmp", draw_wave1, isles},
    {"wave2.bmp", draw_wave2, isles},
    {"wave3.bmp", draw_wave3, isles},
    {"wave4.bmp", draw_wave4, isles},
    {"island4.bmp", draw_island4, isles},
    {"island3.bmp", draw_island3, isles},
    {"island1.bmp", draw_island1, isles},
    {"island7.bmp", draw_island7, isles},
    {"island6.bmp", draw_island6, isles},
    {"island2.bmp", draw_island2, isles},
    {"island5.bmp", draw_island5, isles},

    {"medal_of_velmo.bmp", draw_medal_of_velmo, screens},
    {"menu.bmp", draw_menu_picture, screens},
};

// Counted from the array itself, so it follows when entries are added or removed.
const int catalogue_size = sizeof catalogue / sizeof catalogue[0];
