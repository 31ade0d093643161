#include "shell/menu.h"

#include <allegro.h>

#include <vector>

#include "base/pictures.h"
#include "platform/seam.h"
#include "platform/sound/music.h"
#include "platform/sound/sound.h"
#include "profiles/profile_screens.h"
#include "ui/pad_list.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

constexpr int text_x = 50;
constexpr int player_line_y = 160;
constexpr int exit_line_y = 420;

Pad_mark menu_mark;

// The entries as the pad walks them: the numbered ones, then the way out, so that a pad alone can
// end the game.
std::vector<List_entry> pad_entries(const Menu_entry* entries, int entry_count) {
  std::vector<List_entry> list;
  for (int e = 0; e < entry_count; ++e) {
    list.push_back({entries[e].scancode, entries[e].y});
  }
  list.push_back({KEY_ESC, exit_line_y});
  return list;
}

void draw_menu(BITMAP* picture, const Player& current, const Menu_entry* entries, int entry_count) {
  rectfill(picture, panel_left, panel_top, panel_right, panel_bottom, black());
  print_text(picture, text_x, player_line_y, white(), "Current player: %d. %s", current.slot,
             current.return_name().c_str());
  for (int e = 0; e < entry_count; ++e) {
    print_text(picture, text_x, entries[e].y, white(), "%s", entries[e].text);
  }
  print_text(picture, text_x, exit_line_y, white(), "ESC -> EXIT");
  masked_blit(picture, screen, 0, 0, 0, 0, picture->w, picture->h);
}

}  // namespace

void run_menu(Player& current, int32_t* stop_pointer, Player* best, const Menu_entry* entries,
              int entry_count) {
  BITMAP* picture = load_picture(menu_picture_file);
  if (picture == nullptr) {
    return;
  }
  // Every list the pad walks starts on its first entry in a new run of the menu.
  forget_pad_marks();
  masked_blit(picture, screen, 0, 0, 0, 0, picture->w, picture->h);
  select_player(current);
  clear_disp();
  Pad_list pad_list(pad_entries(entries, entry_count), menu_mark);

  Menu_context context{current, stop_pointer, best};
  bool leaving = false;
  // Whether the screen shows the menu as it stands. Only the screens it opens draw over it or
  // change its lines, so an idle menu draws nothing: the same picture copied every pass would
  // keep the game and the window busy for no change.
  bool shown = false;
  while (!leaving) {
    seam_poll();
    pad_list.take_pad();
    // The menu's piece, in the menu and every screen it opens; again on the way back from a
    // mission.
    play_music(Music::menu);
    if (!shown) {
      draw_menu(picture, current, entries, entry_count);
      pad_list.drawn_over();
      shown = true;
    }
    pad_list.show(screen);
    // Every key found down is acted on in this one pass, in table order.
    for (int e = 0; e < entry_count && !seam_close_requested(); ++e) {
      if (key[entries[e].scancode]) {
        play_sound(Sound::menu_key);
        entries[e].open(context);
        shown = false;
      }
    }
    leaving = key[KEY_ESC] || seam_close_requested();
  }
  destroy_bitmap(picture);
}

void menu(Player& current, int32_t* stop_pointer, Player* best) {
  run_menu(current, stop_pointer, best, menu_entries, 10);
}
