/*
 * Reads the first joystick Allegro finds into a fresh Pad_state at each call. `started` says
 * whether the driver is installed: while it is false, reading gives an idle pad, and looking again
 * or stopping does nothing. Events are ignored here and no loss is reported.
 */
#include "platform/pad.h"

#include <allegro.h>

#include <algorithm>

namespace {

bool started = false;

bool install_quietly() {
  return install_joystick(JOY_TYPE_AUTODETECT) == 0;
}

}  // namespace

void start_pads() {
  started = install_quietly();
}

void look_for_pads_again() {
  if (!started) {
    return;
  }
  // The driver looks for pads as it is installed, so it has to be removed first. Should the new
  // start fail, `started` turns false and later looks do nothing until start_pads() succeeds.
  remove_joystick();
  started = install_quietly();
}

Pad_state read_pad() {
  Pad_state pad;
  if (!started || num_joysticks < 1) {
    return pad;
  }
  poll_joystick();
  const JOYSTICK_INFO& first = joy[0];
  // The left stick is the first; a d-pad shows as a further stick that only knows on and off.
  if (first.num_sticks > 0 && first.stick[0].num_axis >= 2) {
    pad.stick_x = first.stick[0].axis[0].pos;
    pad.stick_y = first.stick[0].axis[1].pos;
  }
  for (int s = 1; s < first.num_sticks; ++s) {
    const JOYSTICK_STICK_INFO& stick = first.stick[s];
    if ((stick.flags & JOYFLAG_DIGITAL) != 0 && stick.num_axis >= 2) {
      pad.dpad_left = pad.dpad_left || stick.axis[0].d1;
      pad.dpad_right = pad.dpad_right || stick.axis[0].d2;
      pad.dpad_up = pad.dpad_up || stick.axis[1].d1;
      pad.dpad_down = pad.dpad_down || stick.axis[1].d2;
    }
  }
  // A pad with 20 buttons fills the 16 places and the rest are dropped.
  for (int b = 0; b < std::min(first.num_buttons, most_pad_buttons); ++b) {
    pad.buttons[b] = first.button[b].b != 0;
  }
  return pad;
}

void stop_pads() {
  if (started) {
    remove_joystick();
    started = false;
  }
}

void pad_event(const SDL_Event&) {}

bool take_pad_loss() {
  return false;
}
