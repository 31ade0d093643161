#include "platform/input/pad.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/input/pad_mappings.h"

namespace {

struct Open_pad {
  SDL_JoystickID id;
  SDL_GameController* controller;
};

bool started = false;
bool lost = false;
std::vector<Open_pad> pads;

// A trigger reads 0 at rest to SDL_JOYSTICK_AXIS_MAX pulled all the way: as a button, it is down
// past half-way.
constexpr int trigger_half_way = SDL_JOYSTICK_AXIS_MAX / 2;
constexpr int stick_reach = 128;

// Where SDL reads each of our buttons: one of its buttons, or a trigger's axis. Found by SDL's
// own names, so that our table of names is the only one.
struct Source {
  SDL_GameControllerButton button;
  SDL_GameControllerAxis trigger;
};

const std::array<Source, pad_button_count>& sources() {
  static const std::array<Source, pad_button_count> table = [] {
    std::array<Source, pad_button_count> found{};
    for (int b = 0; b < pad_button_count; ++b) {
      const char* name = pad_button_name(static_cast<Pad_button>(b));
      found[b].button = b == pad_none ? SDL_CONTROLLER_BUTTON_INVALID
                                      : SDL_GameControllerGetButtonFromString(name);
      found[b].trigger = found[b].button == SDL_CONTROLLER_BUTTON_INVALID && b != pad_none
                             ? SDL_GameControllerGetAxisFromString(name)
                             : SDL_CONTROLLER_AXIS_INVALID;
    }
    return found;
  }();
  return table;
}

bool is_open(SDL_JoystickID id) {
  return std::any_of(pads.begin(), pads.end(), [id](const Open_pad& pad) { return pad.id == id; });
}

// Opens every pad SDL knows that is not open yet, once the mapping file's lines for it have
// reached SDL: SDL knows a pad by whether it has a mapping for it. SDL's numbering of the devices
// shifts as they come and go, so a pad is told by its instance id, which stays its own.
void open_new_pads() {
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (is_open(SDL_JoystickGetDeviceInstanceID(index))) {
      continue;
    }
    add_pad_mappings_for(index);
    if (!SDL_IsGameController(index)) {
      continue;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(index);
    if (controller != nullptr) {
      pads.push_back(
          {SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), controller});
    }
  }
}

void close_pad(SDL_JoystickID id) {
  const auto pad =
      std::find_if(pads.begin(), pads.end(), [id](const Open_pad& open) { return open.id == id; });
  if (pad != pads.end()) {
    SDL_GameControllerClose(pad->controller);
    pads.erase(pad);
    lost = true;
  }
}

// SDL's -32768..32767 as the game's -128..128, so that the dead zone keeps its meaning.
int scaled(Sint16 value) {
  return std::clamp(value * stick_reach / SDL_JOYSTICK_AXIS_MAX, -stick_reach, stick_reach);
}

// A d-pad points all the way, or not at all (nor when both ways are held).
int pointed(bool towards_low, bool towards_high) {
  return (towards_high ? stick_reach : 0) - (towards_low ? stick_reach : 0);
}

void keep_farther(int& kept, int value) {
  if (std::abs(value) > std::abs(kept)) {
    kept = value;
  }
}

void add_pad(SDL_GameController* pad, Pad_state& merged) {
  const auto held = [pad](SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(pad, button) != 0;
  };
  keep_farther(merged.stick_x, scaled(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)));
  keep_farther(merged.stick_y, scaled(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)));
  keep_farther(merged.stick_x, pointed(held(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                                       held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)));
  keep_farther(merged.stick_y,
               pointed(held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)));
  for (int b = pad_none + 1; b < pad_button_count; ++b) {
    const Source& source = sources()[b];
    const bool down = source.button != SDL_CONTROLLER_BUTTON_INVALID
                          ? held(source.button)
                          : source.trigger != SDL_CONTROLLER_AXIS_INVALID &&
                                SDL_GameControllerGetAxis(pad, source.trigger) > trigger_half_way;
    merged.buttons[b] = merged.buttons[b] || down;
  }
}

}  // namespace

void start_pads() {
  if (started) {
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "velmo: gamepads cannot be used (%s)\n", SDL_GetError());
    return;
  }
  started = true;
  read_pad_mappings();
  open_new_pads();
}

Pad_state read_pad() {
  Pad_state merged;
  if (!started) {
    return merged;
  }
  // The pads as they stand now, not as the last pump of events left them.
  SDL_GameControllerUpdate();
  for (const Open_pad& pad : pads) {
    add_pad(pad.controller, merged);
  }
  return merged;
}

void stop_pads() {
  if (!started) {
    return;
  }
  for (const Open_pad& pad : pads) {
    SDL_GameControllerClose(pad.controller);
  }
  pads.clear();
  lost = false;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  forget_pad_mappings();
  started = false;
}

void pad_event(const SDL_Event& event) {
  if (!started) {
    return;
  }
  switch (event.type) {
    // A pad whose mapping SDL has only once the file's lines for it have reached SDL is no game
    // controller before then, and comes as a joystick alone.
    case SDL_JOYDEVICEADDED:
    case SDL_CONTROLLERDEVICEADDED:
      open_new_pads();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Its buttons and stick go with it: read_pad() merges only the pads still open.
      close_pad(event.cdevice.which);
      break;
    default:
      // A pad mapped anew is read through its new mapping from the next look on.
      break;
  }
}

bool take_pad_loss() {
  const bool was_lost = lost;
  lost = false;
  return was_lost;
}
