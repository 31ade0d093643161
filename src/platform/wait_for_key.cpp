/*
 * Loops until the key or a close, polling before each check.
 */
#include "platform/wait_for_key.h"

#include <allegro.h>

#include "platform/seam.h"

void wait_for_key(int scancode) {
  while (true) {
    seam_poll();
    if (prompt_key(scancode) || seam_close_requested()) {
      return;
    }
  }
}
