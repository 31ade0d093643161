/*
 * Turns two looks at a pad into the presses between them: buttons by comparing the looks, ways by
 * a held flag in the caller's Pad_pushes, which has to be the same object from look to look.
 */
#include "platform/input/pad_presses.h"

#include "platform/input/controls.h"

namespace {

// How far the stick or the d-pad points the way of `way`, from 0 (not at all) to 128.
int reach(const Pad_state& pad, int way) {
  switch (way) {
    case pad_way_up:
      return -pad.stick_y;
    case pad_way_down:
      return pad.stick_y;
    case pad_way_left:
      return -pad.stick_x;
    default:
      return pad.stick_x;
  }
}

}  // namespace

bool Pad_presses::any() const {
  for (const bool press : pressed) {
    if (press) {
      return true;
    }
  }
  return false;
}

Pad_presses pad_presses(const Pad_state& pad, const Pad_state& before, Pad_pushes& pushes) {
  Pad_presses presses;
  for (int b = pad_none + 1; b < pad_button_count; ++b) {
    const Pad_button button = static_cast<Pad_button>(b);
    presses.pressed[b] = pad.pressed_since(button, before);
  }
  for (int way = pad_way_up; way < pad_input_count; ++way) {
    bool& held = pushes.held[way - pad_way_up];
    const int now = reach(pad, way);
    // With push_reach at 64, a stick read at 70, 50 and 70 gives one press, unless 50 already lies
    // within dead_zone and clears held.
    if (!held && now > push_reach) {
      held = true;
      presses.pressed[way] = true;
    } else if (held && now <= dead_zone) {
      held = false;
    }
  }
  return presses;
}
