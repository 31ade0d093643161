/*
 * Shows a fixed page of keys and hints, and clears the display once the page has been left.
 */
#include "screens/help.h"

#include "ui/panel.h"
#include "ui/text_screen.h"

namespace {

const Text_line help_lines[] = {
    {160, "STEERING:"},
    {180, "A-rocket, S-machine gun, D-sonic blast."},
    {200, "Use arrows to move your plane."},
    {220, "OPTIONS:"},
    {240, "You can change game speed in OPTIONS."},
    {260, "You can also change difficulty."},
    {280, "It will affect your score after"},
    {300, "completing each level."},
    {320, "Don't open game *.kro files."},
    {340, "It may damage your game."},
    {370, "Press ENTER to continue."},
};

}  // namespace

void view_help() {
  // The count comes from the array itself, so a line added there is shown without a change here.
  show_text_until_enter(help_lines, sizeof help_lines / sizeof help_lines[0]);
  clear_disp();
}
