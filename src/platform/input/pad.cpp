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
  // Whether each trigger was past half-way when SDL last told of it moving.
  bool trigger_down[SDL_CONTROLLER_AXIS_MAX];
};

bool started = false;
bool lost = false;
std::vector<Open_pad> pads;

// What SDL has told of pressing since the last read_pad(): its buttons gone down, and its
// triggers pulled past half-way. They count as held for that read though let go of already, so
// that a press shorter than the time between two looks is not lost.
struct Presses {
  bool buttons[SDL_CONTROLLER_BUTTON_MAX];
  bool triggers[SDL_CONTROLLER_AXIS_MAX];
};
Presses since_read{};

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
          {SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), controller, {}});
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
    // Everything it held goes with it, its last presses too.
    since_read = Presses{};
  }
}

bool is_trigger(int axis) {
  return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

void take_press(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERBUTTONDOWN) {
    if (event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
      since_read.buttons[event.cbutton.button] = true;
    }
    return;
  }
  const int axis = event.caxis.axis;
  if (event.type != SDL_CONTROLLERAXISMOTION || !is_trigger(axis)) {
    return;
  }
  const auto pad = std::find_if(pads.begin(), pads.end(), [&event](const Open_pad& open) {
    return open.id == event.caxis.which;
  });
  if (pad == pads.end()) {
    return;
  }
  const bool down = event.caxis.value > trigger_half_way;
  since_read.triggers[axis] = since_read.triggers[axis] || (down && !pad->trigger_down[axis]);
  pad->trigger_down[axis] = down;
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

// Whether SDL has told of `source` going down since the last read.
bool pressed_since_read(const Source& source) {
  if (source.button != SDL_CONTROLLER_BUTTON_INVALID) {
    return since_read.buttons[source.button];
  }
  return source.trigger != SDL_CONTROLLER_AXIS_INVALID && since_read.triggers[source.trigger];
}

// Whether `source` is down on `pad` now.
bool down_now(SDL_GameController* pad, const Source& source) {
  if (source.button != SDL_CONTROLLER_BUTTON_INVALID) {
    return SDL_GameControllerGetButton(pad, source.button) != 0;
  }
  return source.trigger != SDL_CONTROLLER_AXIS_INVALID &&
         SDL_GameControllerGetAxis(pad, source.trigger) > trigger_half_way;
}

void add_pad(SDL_GameController* pad, Pad_state& merged) {
  const auto held = [pad](SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(pad, button) != 0 || since_read.buttons[button];
  };
  keep_farther(merged.stick_x, scaled(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)));
  keep_farther(merged.stick_y, scaled(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)));
  keep_farther(merged.stick_x, pointed(held(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                                       held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)));
  keep_farther(merged.stick_y,
               pointed(held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)));
  for (int b = pad_none + 1; b < pad_button_count; ++b) {
    const Source& source = sources()[b];
    merged.buttons[b] = merged.buttons[b] || down_now(pad, source) || pressed_since_read(source);
  }
}

// Which of our buttons SDL has told of going down since the last read.
void add_presses(Pad_state& merged) {
  for (int b = pad_none + 1; b < pad_button_count; ++b) {
    merged.went_down[b] = pressed_since_read(sources()[b]);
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
  // The pads as they stand now, not as the last pump of events left them, and what they pressed
  // meanwhile: the update has told of it in events of its own.
  SDL_GameControllerUpdate();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONUP) >
         0) {
    take_press(event);
  }
  for (const Open_pad& pad : pads) {
    add_pad(pad.controller, merged);
  }
  add_presses(merged);
  since_read = Presses{};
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
  since_read = Presses{};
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
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
      take_press(event);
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
