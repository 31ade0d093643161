#pragma once

#include <cstdint>

struct BITMAP;

// The state that the menu, the missions and the screens share for the whole run.

// Milliseconds slept at the start of every mission tick: 55 - 5 x game speed.
extern int32_t delay;
// Handed by the menu to the options screen, which changes the game speed through it.
extern int32_t* ptr_delay;
// 1 easy, 2 medium, 3 hard; travels with the current profile.
extern int32_t difficulty;
// Ticks since the fighter was destroyed; 99 also tells the scenery to rewind at a mission's end.
extern int32_t stop;
// The value of `stop` while the last frame of a mission is drawn: the scenery rewinds after it.
constexpr int32_t rewind_signal = 99;
// The address of `stop`, handed from the main function to the menu and on to the missions.
extern int32_t* ptr;
// Enemies destroyed in the current mission, counted by the explosion drawing.
extern int32_t points;
// Where the frames of the mission being flown are composed (nullptr outside a mission): the
// screen itself, where they are shown, so that no frame is drawn only to be copied.
extern BITMAP* buf;
// Lengths of the player's munition arrays in the current mission.
extern int32_t pa_rockets_number;
extern int32_t pa_bullets_number;
extern int32_t pa_blasts_number;
// Launches the player still has, shown on the status line.
extern int32_t pa_rockets_show;
extern int32_t pa_bullets_show;
extern int32_t pa_blasts_show;

// The difficulty a mission plays: `difficulty` when it is 1, 2 or 3, else the easiest. Only the
// difficulty screen and the profile loader write `difficulty`, and both keep it in range; this
// keeps a stray value from ever reaching a mission's tables or its division.
int32_t played_difficulty();

// Puts every variable back to its value at the start of the program.
void reset_game_state();
