#pragma once

#include <SDL.h>

#include <string>

#include "platform/input/pad.h"

// A pad plugged in through SDL's virtual joysticks, which the game opens through the game
// controller API like any real pad. A pad SDL knows gets SDL's own mapping for such pads: its
// buttons are numbered as SDL numbers its controller buttons (a 0, b 1, …, dpup 11, …), its axes
// as its controller axes (leftx 0, …, lefttrigger 4, righttrigger 5). A pad SDL does not know has
// the same buttons and axes, and no mapping until one is given. Unplugged when it goes.
class Virtual_pad {
 public:
  enum class Kind { known, unknown };
  explicit Virtual_pad(Kind kind = Kind::known, const char* name = "velmo test pad");
  ~Virtual_pad();
  Virtual_pad(const Virtual_pad&) = delete;
  Virtual_pad& operator=(const Virtual_pad&) = delete;

  // Holds or lets go of a button by SDL's name ("a", "dpup", "touchpad"); a trigger by its name
  // is pulled all the way or let go.
  Virtual_pad& hold(const std::string& name, bool down = true);
  // Moves an axis by SDL's name ("leftx", "lefttrigger") to a raw value, -32768 to 32767.
  Virtual_pad& axis(const std::string& name, int value);
  // The left stick at raw values.
  Virtual_pad& stick(int x, int y);
  // Everything of `pad` on this pad: its buttons by name, and its stick (-128..128 raw-scaled).
  Virtual_pad& show(const Pad_state& pad);
  // Pulls the plug; nothing when it is out already.
  void unplug();

  bool plugged() const { return joystick_ != nullptr; }
  // SDL's GUID of the pad, as a mapping line starts with it.
  std::string guid() const;

 private:
  SDL_Joystick* joystick_ = nullptr;
};

// A line of SDL's mapping format for a pad SDL does not know, with every button and axis where a
// known pad has them (and the touchpad, which SDL's own mapping of a virtual pad leaves out).
std::string mapping_line(const Virtual_pad& pad, const std::string& name);

// Lines of SDL's mapping format for this system, for `count` USB pads of makers and products of
// their own (none of them a virtual pad's), each line `line_size` bytes with its '\n': the size of
// a big list such as the community's.
std::string other_pads_mappings(int count, size_t line_size = 281);
