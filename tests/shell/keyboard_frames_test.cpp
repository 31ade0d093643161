// What the keyboard alone sees of the menu and its screens stays what it has always been, picture
// for picture: a check value of the menu panel in every picture of a visit to every screen, taken
// wherever the real game hands the screen to the window (at every sleep and polling pass). The
// constant was taken from the game as it was before the pad could walk the menu; it changes only
// when a screen is meant to look or behave otherwise for the keyboard, and then on purpose.
//
// Only the panel is looked at, where every screen writes: the artwork around it is the art tool's,
// and changes on its own.

#include <allegro.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/fnv_hash.h"
#include "platform/input/pad.h"
#include "program/startup.h"
#include "support/game_test.h"
#include "support/menu_visit.h"
#include "support/screen_text.h"
#include "support/virtual_pad.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

// Every picture's panel, in order.
class Panel_pictures {
 public:
  void take() {
    for (int y = panel_top; y <= panel_bottom; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(screen->line[y]);
      for (int x = panel_left; x <= panel_right; ++x) {
        hash_.add(row[x]);
      }
    }
    ++count_;
  }
  std::string summary() const {
    char text[64];
    std::snprintf(text, sizeof text, "%d pictures, %016" PRIx64, count_, hash_.value());
    return text;
  }

 private:
  Fnv_hash hash_;
  int count_ = 0;
};

// The visit, and its summary as the game before the pad walked the menu gave it.
constexpr const char* keyboard_visit = "2359 pictures, 0538916516eeb519";

class Keyboard_frames_test : public Game_test {
 protected:
  // Every screen of the menu by the keyboard, in one run of the game: the profile choice, a name
  // typed and a letter taken back, the difficulty, the statistics, the high scores and their
  // reset asked and refused, the options, the settings (a value changed), the controls (an
  // action bound anew), help, credits, another profile, the deletion refused and done, and the
  // mission choice, left by closing the window.
  std::string visit() {
    folder.write("data/high_scores.kro", visit_high_scores);
    visit_the_first_screens(keys);
    keys.wait_until(visit_the_other_screens(keys, 5500)).press(KEY_3, 100).wait(500).close_window();
    Panel_pictures pictures;
    // The visit reaches every screen: each shows its first line in some picture.
    const struct {
      int x, y;
      const char* text;
    } headings[] = {
        {50, 160, "Select player by pressing number: "},
        {50, 420, "ESC -> EXIT"},
        {50, 160, "Enter name: "},
        {80, 200, "X"},  // the fourth letter, 10 pixels a letter
        {50, 160, "Select difficulty: "},
        {50, 160, "PLAYER STATS:"},
        {50, 160, "HIGH SCORES"},
        {50, 320, "Confirm Yes/No (Y/N)"},
        {41, 158, "Press UP ARROW to increase game speed"},
        {41, 158, "SETTINGS"},
        {41, 158, "CONTROLS"},
        {41, 393, "Press a key or a button for Right."},
        {41, 393, "Right is Q."},
        {50, 160, "STEERING:"},
        {50, 200, "PROGRAMMING AND GRAPHICS: Mira Okafor"},
        {50, 160, "Do you want to delete "},
        {50, 160, "CHOOSE LEVEL:"},
    };
    std::vector<bool> seen(sizeof headings / sizeof headings[0], false);
    const auto take = [&] {
      pictures.take();
      for (size_t h = 0; h < seen.size(); ++h) {
        seen[h] = seen[h] ||
                  text_difference(screen, headings[h].x, headings[h].y, headings[h].text, white())
                      .empty();
      }
    };
    keys.on_rest = [&take](int) { take(); };
    keys.on_poll = take;
    EXPECT_EQ(run_game(), 0);
    take();
    for (size_t h = 0; h < seen.size(); ++h) {
      EXPECT_TRUE(seen[h]) << headings[h].text;
    }
    return pictures.summary();
  }
};

TEST_F(Keyboard_frames_test, EveryMenuScreenShowsTheKeyboardWhatItAlwaysHas) {
  EXPECT_EQ(visit(), keyboard_visit);
}

// A pad plugged in and left alone changes nothing either.
TEST_F(Keyboard_frames_test, APadPluggedInAndLeftAloneChangesNoPicture) {
  start_pads();
  auto pad = std::make_unique<Virtual_pad>();
  keys.read_pads_through_sdl(true);
  EXPECT_EQ(visit(), keyboard_visit);
  pad.reset();
  stop_pads();
}

}  // namespace
