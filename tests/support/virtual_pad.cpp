#include "support/virtual_pad.h"

#include <cstdio>

namespace {

constexpr int rest = SDL_JOYSTICK_AXIS_MIN;  // a trigger let go

int index_of(SDL_JoystickID id) {
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) {
      return index;
    }
  }
  return -1;
}

}  // namespace

Virtual_pad::Virtual_pad(Kind kind, const char* name) {
  // As the game itself asks: the tests end on signals as they always have.
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    return;
  }
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = name;
  // A maker's and a product's number give the pad a GUID that a mapping line can name (SDL reads
  // the GUID of a pad without them partly as a version, and no line then matches it).
  desc.vendor_id = 0x7e57;
  desc.product_id = kind == Kind::known ? 1 : 2;
  if (kind == Kind::known) {
    // With every button and axis of a controller declared, SDL maps the pad by itself.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  } else {
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  }
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  axis("lefttrigger", rest).axis("righttrigger", rest);
}

Virtual_pad::~Virtual_pad() {
  unplug();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

Virtual_pad& Virtual_pad::hold(const std::string& name, bool down) {
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
  if (joystick_ != nullptr && button != SDL_CONTROLLER_BUTTON_INVALID) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    return *this;
  }
  return axis(name, down ? SDL_JOYSTICK_AXIS_MAX : rest);
}

Virtual_pad& Virtual_pad::axis(const std::string& name, int value) {
  const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
  if (joystick_ != nullptr && axis != SDL_CONTROLLER_AXIS_INVALID) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
  }
  return *this;
}

Virtual_pad& Virtual_pad::stick(int x, int y) {
  return axis("leftx", x).axis("lefty", y);
}

Virtual_pad& Virtual_pad::show(const Pad_state& pad) {
  for (int b = pad_none + 1; b < pad_button_count; ++b) {
    hold(pad_button_name(static_cast<Pad_button>(b)), pad.buttons[b]);
  }
  return stick(pad.stick_x * SDL_JOYSTICK_AXIS_MAX / 128,
               pad.stick_y * SDL_JOYSTICK_AXIS_MAX / 128);
}

void Virtual_pad::unplug() {
  if (joystick_ == nullptr) {
    return;
  }
  const int index = index_of(SDL_JoystickInstanceID(joystick_));
  if (index >= 0) {
    SDL_JoystickDetachVirtual(index);
  }
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
}

std::string Virtual_pad::guid() const {
  char text[33] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick_), text, sizeof text);
  return text;
}

std::string mapping_line(const Virtual_pad& pad, const std::string& name) {
  std::string line = pad.guid() + "," + name + ",";
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    line += SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    line += ":b" + std::to_string(b) + ",";
  }
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
    line += SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a));
    line += ":a" + std::to_string(a) + ",";
  }
  return line + "platform:" + SDL_GetPlatform() + ",";
}

std::string other_pads_mappings(int count, size_t line_size) {
  const std::string buttons =
      ",a:b0,b:b1,back:b6,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:h0.1,guide:b8,"
      "leftshoulder:b4,leftstick:b9,lefttrigger:a2,leftx:a0,lefty:a1,rightshoulder:b5,"
      "rightstick:b10,righttrigger:a5,rightx:a3,righty:a4,start:b7,x:b2,y:b3,platform:" +
      std::string(SDL_GetPlatform()) + ",\n";
  std::string lines;
  lines.reserve(static_cast<size_t>(count) * line_size);
  for (int i = 0; i < count; ++i) {
    // A USB pad's GUID: the bus, the CRC left out, the maker's and the product's numbers (in
    // little-endian order) and a version.
    const unsigned vendor = 0x1000u + static_cast<unsigned>(i) / 256;
    const unsigned product = 0x100u + static_cast<unsigned>(i) % 256;
    char guid[33];
    std::snprintf(guid, sizeof guid, "03000000%02x%02x0000%02x%02x000011010000", vendor & 0xffu,
                  (vendor >> 8) & 0xffu, product & 0xffu, (product >> 8) & 0xffu);
    std::string name = "P" + std::to_string(i);
    const size_t size = 32 + 1 + name.size() + buttons.size();
    name.append(line_size > size ? line_size - size : 0, '.');
    lines += guid + ("," + name) + buttons;
  }
  return lines;
}
