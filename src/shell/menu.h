#pragma once

#include <cstdint>

#include "profiles/player.h"
#include "ui/panel.h"

// Runs the main menu until ESC: first the choice of a profile, then the ten entries.
// `stop_pointer` is the address of `stop`, handed on to the missions; `best` is the five-entry
// high-score table.
void menu(Player& current, int32_t* stop_pointer, Player* best);

// What a menu entry works on.
struct Menu_context {
  Player& current;
  int32_t* stop_pointer;
  Player* best;
};

// One numbered entry: its key, its line in the panel and what it opens.
struct Menu_entry {
  int scancode;
  int y;
  const char* text;
  void (*open)(Menu_context&);
};

// The ten entries of the real menu, in the order their keys are tested.
extern const Menu_entry menu_entries[10];

// The menu loop over any table of entries (the real one, or a test's).
void run_menu(Player& current, int32_t* stop_pointer, Player* best, const Menu_entry* entries,
              int entry_count);
