/*
 * Edits the world table's address in a panel, in a loop that polls, takes the pad's keys and the
 * typed characters, acts on at most one key and redraws when something has changed. The edits go
 * into a copy, so the caller's string is written only at the very end, after ENTER has found
 * nothing wrong with the copy. Drawing starts from the copy and the last problem each time and
 * keeps nothing between passes.
 */
#include "screens/table_address_screen.h"

#include <allegro.h>

#include <vector>

#include "base/table_address.h"
#include "platform/input/typed_text.h"
#include "platform/seam.h"
#include "platform/sound/sound.h"
#include "platform/window/typing.h"
#include "ui/pad_keys.h"
#include "ui/screen_panel.h"
#include "ui/text.h"

namespace {

// b leaves as ESC does, a takes the address as ENTER does.
constexpr Pad_key address_keys[] = {{pad_b, KEY_ESC}, {pad_a, KEY_ENTER}};

// Steps of 15 from 100 leave room for four lines of address (100, 115, 130, 145) before the
// problem at 160.
constexpr int address_y = 100;
constexpr int address_step = 15;
constexpr int problem_y = 160;
constexpr int keys_y = 205;
// The characters of a line of the panel.
constexpr size_t line_width = (Screen_panel::width - 2 * Screen_panel::text_x) / char_width;

// `text` in lines of the panel's width.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  // Cuts at the width alone, in the middle of a word if need be. The last line takes what is left,
  // and an empty text gives no line at all.
  for (size_t at = 0; at < text.size(); at += line_width) {
    lines.push_back(text.substr(at, line_width));
  }
  return lines;
}

void draw(BITMAP* panel, const std::string& typed, const std::string& problem) {
  const int x = Screen_panel::text_x;
  print_text(panel, x, 10, white(), "WORLD TABLE");
  print_text(panel, x, 30, white(), "The address of the world table that");
  print_text(panel, x, 45, white(), "your flights go to, as its owner gives");
  print_text(panel, x, 60, white(), "it: http://127.0.0.1:8090, say.");
  print_text(panel, x, 75, white(), "Empty: no world table.");
  // The caret stands after the last character, on a line of its own once a line is full.
  std::vector<std::string> lines = lines_of(typed + "_");
  for (size_t l = 0; l < lines.size(); ++l) {
    print_text(panel, x, address_y + static_cast<int>(l) * address_step, white(), "%s",
               lines[l].c_str());
  }
  if (!problem.empty()) {
    const std::vector<std::string> said = lines_of("Not an address: " + problem + ".");
    // Three lines at most, at 160, 175 and 190, so that a long problem stays clear of the keys'
    // lines from 205 on.
    for (size_t l = 0; l < said.size() && l < 3; ++l) {
      print_text(panel, x, problem_y + static_cast<int>(l) * address_step, white(), "%s",
                 said[l].c_str());
    }
  }
  print_text(panel, x, keys_y, white(), "BACKSPACE deletes, DELETE clears,");
  print_text(panel, x, keys_y + 15, white(), "ENTER takes the address,");
  print_text(panel, x, keys_y + 30, white(), "ESC leaves it as it was.");
}

}  // namespace

bool table_address_screen(std::string& address) {
  std::string typed = address;
  std::string problem;
  Screen_panel panel;
  // True from the start so that the first pass draws the panel.
  bool changed = true;
  seam_rest(200);
  // Paired with stop_typing below the loop, which every way out reaches because it breaks instead
  // of returning.
  start_typing();
  bool taken = false;
  for (;;) {
    seam_poll();
    press_pad_keys(address_keys);
    // Tested before ENTER, so that with both keys down the address stays as it was.
    if (seam_close_requested() || key[KEY_ESC]) {
      play_sound(Sound::menu_key);
      break;
    }
    // Only what an address holds, and no more than it may hold.
    for (const char c : take_typed_text()) {
      if (address_character(c) && typed.size() < longest_table_address) {
        typed += c;
        // The problem spoke of the text as it was before this character. A character that is
        // dropped leaves it standing.
        problem.clear();
        changed = true;
      }
    }
    if (key[KEY_ENTER]) {
      play_sound(Sound::menu_key);
      problem = typed.empty() ? "" : table_address_problem(typed);
      if (problem.empty()) {
        taken = true;
        break;
      }
      changed = true;
      seam_rest(200);
    } else if (key[KEY_BACKSPACE] && !typed.empty()) {
      typed.pop_back();
      problem.clear();
      changed = true;
      // key[] tells that a key is down, not that it was just pressed, so a held BACKSPACE deletes
      // again after each rest. The rest is shorter than the 200 of DELETE and ENTER, for deleting
      // several characters in a row.
      seam_rest(120);
    } else if (key[KEY_DEL] && !typed.empty()) {
      play_sound(Sound::menu_key);
      typed.clear();
      problem.clear();
      changed = true;
      seam_rest(200);
    }
    if (changed) {
      draw(panel.bitmap(), typed, problem);
      panel.show();
      changed = false;
    }
  }
  stop_typing();
  seam_rest(300);
  // ENTER on a text equal to the old address counts as no change.
  if (!taken || typed == address) {
    return false;
  }
  address = typed;
  return true;
}
