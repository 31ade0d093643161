#pragma once

#include <string>

// The buttons of a gamepad by the names SDL gives them in its controller mappings, the same on
// every pad it knows whatever the maker numbers them. The d-pad is not among them: it steers, as
// the left stick does. The triggers count as buttons once pulled past half-way.
enum Pad_button {
  pad_none,  // no button: an action flown by the keyboard (and, steering, the stick) alone
  pad_a,
  pad_b,
  pad_x,
  pad_y,
  pad_back,
  pad_guide,
  pad_start,
  pad_leftstick,
  pad_rightstick,
  pad_leftshoulder,
  pad_rightshoulder,
  pad_misc1,
  pad_paddle1,
  pad_paddle2,
  pad_paddle3,
  pad_paddle4,
  pad_touchpad,
  pad_lefttrigger,
  pad_righttrigger,
  pad_button_count
};

// SDL's name of a button ("a", "leftshoulder", "righttrigger"), as the preferences file and the
// controls screen show it; "none" for pad_none.
const char* pad_button_name(Pad_button button);

// The button of a name pad_button_name() gives, "none" included. Returns false for any other.
bool pad_button_of_name(const std::string& name, Pad_button& button);
