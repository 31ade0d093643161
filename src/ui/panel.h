#pragma once

// The menu's picture, over which every screen of the menu is drawn.
constexpr const char* menu_picture_file = "data/menu.bmp";

// The menu panel: the black rectangle of the menu picture in which the menu and every screen it
// opens write their lines.
constexpr int panel_left = 31;
constexpr int panel_top = 148;
constexpr int panel_right = 414;
constexpr int panel_bottom = 439;

// Fills the menu panel on the screen with black.
void clear_disp();
