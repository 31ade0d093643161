#include "shell/mission_choice.h"

#include <allegro.h>

#include <vector>

#include "missions/level_1.h"
#include "missions/level_2.h"
#include "platform/seam.h"
#include "platform/sound/sound.h"
#include "replay/recorder.h"
#include "table/flight_report_screen.h"
#include "ui/pad_list.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

// Mission 2 opens once mission 1 has a score, which only a completed mission 1 stores.
bool mission_2_open(const Player& player) {
  return player.return_scores()[0] > 0;
}

Pad_mark mission_mark;

}  // namespace

void choose_mission(Player& player, int32_t* stop_pointer, Mission level_1, Mission level_2) {
  clear_disp();
  seam_rest(200);
  bool flown = false;
  // Nothing changes the lines before a mission is flown, which ends the screen: written once.
  bool written = false;
  std::vector<List_entry> pad_entries = {{KEY_1, 180}};
  if (mission_2_open(player)) {
    pad_entries.push_back({KEY_2, 200});
  }
  Pad_list pad_list(pad_entries, mission_mark);
  while (!flown) {
    seam_poll();
    pad_list.take_pad();
    // Closing the window flies nothing.
    if (seam_close_requested()) {
      return;
    }
    if (!written) {
      print_text(screen, 50, 160, white(), "CHOOSE LEVEL:");
      print_text(screen, 50, 180, white(), "1. THE BASE.");
      if (mission_2_open(player)) {
        print_text(screen, 50, 200, white(), "2. ISLES.");
      }
      written = true;
    }
    pad_list.show(screen);
    if (key[KEY_1]) {
      play_sound(Sound::menu_key);
      level_1(player, stop_pointer);
      flown = true;
    }
    if (key[KEY_2] && mission_2_open(player)) {
      play_sound(Sound::menu_key);
      level_2(player, stop_pointer);
      flown = true;
    }
  }
  seam_rest(200);
  clear_disp();
}

void start_game(Player& player, int32_t* stop_pointer) {
  // Every flight from the menu is recorded as a replay, and goes to the world table when the
  // player has said so.
  choose_mission(
      player, stop_pointer,
      [](Player& flying, int32_t* stop) {
        send_and_report(flying, fly_recorded(1, start_level_1, flying, stop));
      },
      [](Player& flying, int32_t* stop) {
        send_and_report(flying, fly_recorded(2, start_level_2, flying, stop));
      });
}
