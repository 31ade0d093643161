#include <string>

#include "base/game_state.h"
#include "profiles/profile_screens.h"
#include "ui/panel.h"
#include "ui/text_screen.h"

void stats(Player& current) {
  // The values cannot change while the screen is up, so the lines are written once.
  const std::string level_1 = "LEVEL 1 score: " + std::to_string(current.return_scores()[0]);
  const std::string level_2 = "LEVEL 2 score: " + std::to_string(current.return_scores()[1]);
  const std::string shown_difficulty = "DIFFICULTY: " + std::to_string(difficulty);
  const Text_line lines[] = {
      {160, "PLAYER STATS:"},
      {180, level_1.c_str()},
      {200, level_2.c_str()},
      {220, shown_difficulty.c_str()},
      {270, "Press ENTER to continue."},
  };
  show_text_until_enter(lines, sizeof lines / sizeof lines[0]);
  clear_disp();
}
