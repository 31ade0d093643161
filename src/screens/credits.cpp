#include "screens/credits.h"

#include "ui/text_screen.h"

namespace {

// A label column of 26 characters puts the names in one column at x = 258.
const Text_line credit_lines[] = {
    {200, "PROGRAMMING AND GRAPHICS: Mira Okafor"},
    {220, "GAME TESTING:             Tomas Lindgren"},
    {240, "                          Ana Ferreira"},
    {270, "Press ENTER to continue"},
};

}  // namespace

// Leaves the credits on the screen; the menu's next pass draws over them.
void credits() {
  show_text_until_enter(credit_lines, sizeof credit_lines / sizeof credit_lines[0]);
}
