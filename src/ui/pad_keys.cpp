/*
 * Looks up each listed press among the pass's pad presses, tapping every match's key.
 */
#include "ui/pad_keys.h"

#include "platform/seam.h"

bool press_pad_keys(const Pad_key* keys, int count) {
  const Pad_presses& presses = pad_presses_of_the_pass();
  for (int k = 0; k < count; ++k) {
    if (presses[keys[k].press]) {
      press_key_for_the_pass(keys[k].scancode);
    }
  }
  return presses.any();
}
