/*
 * Ties each key of the main menu to a line of text and to the screen it opens. run_menu draws the
 * texts at their y and calls `open` with its one Menu_context for each key it finds down, so
 * whatever an entry works on comes through that context or from globals such as ptr_delay.
 */
#include <allegro.h>

#include "base/game_state.h"
#include "profiles/high_scores.h"
#include "profiles/profile_file.h"
#include "profiles/profile_screens.h"
#include "screens/credits.h"
#include "screens/difficulty.h"
#include "screens/game_options.h"
#include "screens/help.h"
#include "shell/menu.h"
#include "shell/mission_choice.h"

namespace {

void fly_a_mission(Menu_context& c) {
  start_game(c.current, c.stop_pointer);
  // Whatever became of the mission, the table and the profile are brought up to date.
  update_best(c.best, c.current);
  // Saved last, once the flight is over and the high scores have been compared with the player.
  save_player(c.current);
}

}  // namespace

// The lambdas capture nothing, which is what lets them stand as plain function pointers. menu()
// passes the count 10 by hand, so it changes together with this table.
const Menu_entry menu_entries[10] = {
    // key    y    text                        what it opens
    {KEY_1, 200, "1. Set name", [](Menu_context& c) { set_name(c.current); }},
    {KEY_2, 220, "2. Set difficulty", [](Menu_context&) { set_difficulty(); }},
    {KEY_3, 240, "3. START GAME", fly_a_mission},
    {KEY_4, 270, "4. View help", [](Menu_context&) { view_help(); }},
    {KEY_5, 290, "5. Game options", [](Menu_context&) { game_options(ptr_delay); }},
    {KEY_6, 310, "6. Change player", [](Menu_context& c) { select_player(c.current); }},
    {KEY_7, 330, "7. Delete current player",
     [](Menu_context& c) { delete_current_player(c.current); }},
    {KEY_8, 350, "8. Player stats", [](Menu_context& c) { stats(c.current); }},
    {KEY_9, 370, "9. High scores",
     [](Menu_context& c) { show_high_scores(c.best, c.current.return_name()); }},
    {KEY_0, 400, "0. Credits", [](Menu_context&) { credits(); }},
};
