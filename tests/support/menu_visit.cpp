/*
 * Queues timed key presses on the virtual keyboard; the screens are visited later, when the game
 * runs. wait_until() pins each section to a fixed time, while wait() spaces the keys inside it.
 */
#include "support/menu_visit.h"

#include <allegro.h>

void visit_the_first_screens(Virtual_keyboard& keys) {
  keys.wait_until(100).press(KEY_2, 100);
  keys.wait_until(1000).press(KEY_1, 100).wait(200);
  for (int letter : {KEY_V, KEY_E, KEY_L, KEY_X}) {
    keys.press(letter, 100).wait(200);
  }
  keys.press(KEY_SPACE, 100).wait(200).press(KEY_ENTER, 100);
  keys.wait_until(3500).press(KEY_2, 100).wait(200).press(KEY_3, 100);
  keys.wait_until(4500).press(KEY_8, 100).wait_until(5000).press(KEY_ENTER, 100);
}

int visit_the_other_screens(Virtual_keyboard& keys, int from) {
  keys.wait_until(from).press(KEY_9, 100).wait(400).press(KEY_R, 100).wait(100);
  keys.press(KEY_N, 100).wait(300).press(KEY_ENTER, 100);
  // The longest section: its presses and pauses add up to from + 8000, which leaves 500 ms before
  // the next fixed time. Added keys must fit in that gap.
  keys.wait_until(from + 1500).press(KEY_5, 100).wait(200).press(KEY_UP, 100).wait(200);
  keys.press(KEY_SPACE, 100).wait(300).press(KEY_S, 100).wait(300).press(KEY_DOWN, 100);
  keys.wait(300).press(KEY_RIGHT, 100).wait(300);
  for (int down = 0; down < 4; ++down) {
    keys.press(KEY_DOWN, 100).wait(300);
  }
  keys.press(KEY_ENTER, 100).wait(300).press(KEY_DOWN, 100).wait(300).press(KEY_ENTER, 100);
  keys.wait(300).press(KEY_Q, 100).wait(300).press(KEY_ESC, 100).wait(400);
  keys.press(KEY_ESC, 100).wait(400).press(KEY_ESC, 100);
  keys.wait_until(from + 8500).press(KEY_4, 100).wait(500).press(KEY_ENTER, 100);
  keys.wait_until(from + 9500).press(KEY_0, 100).wait(500).press(KEY_ENTER, 100);
  keys.wait_until(from + 10500).press(KEY_6, 100).wait(500).press(KEY_3, 100);
  keys.wait_until(from + 12000).press(KEY_7, 100).wait(300).press(KEY_N, 100);
  keys.wait_until(from + 13000).press(KEY_7, 100).wait(300).press(KEY_Y, 100);
  // The last key is let go at from + 13500, so the caller gets another 500 ms of margin.
  return from + 14000;
}
