#pragma once

#include <allegro.h>

#include "replay/replay_file.h"

// The keys a mission tick reads, each with its bit in a replay's key runs.
struct Replay_key_binding {
  int scancode;
  uint8_t bit;
};

inline constexpr Replay_key_binding replay_keys[] = {
    {KEY_LEFT, replay_left}, {KEY_RIGHT, replay_right}, {KEY_UP, replay_up},
    {KEY_DOWN, replay_down}, {KEY_A, replay_rocket},    {KEY_S, replay_gun},
    {KEY_D, replay_blast},   {KEY_ESC, replay_pause},
};
