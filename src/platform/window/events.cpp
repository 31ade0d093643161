#include "platform/window/events.h"

#include <SDL.h>

#include "platform/ground/end_signals.h"
#include "platform/input/keyboard.h"
#include "platform/input/pad.h"
#include "platform/input/typed_text.h"
#include "platform/sound/sound_keeper.h"
#include "platform/window/full_screen.h"
#include "platform/window/presenter.h"
#include "platform/window/video_lock.h"
#include "platform/window/window_watch.h"

namespace {

bool focus_lost = false;
bool close_requested = false;
// The keys whose press switched the screen: their repeats and their release are the switch's
// too, whatever modifier was let go of meanwhile.
bool taken_for_switch[SDL_NUM_SCANCODES] = {};

// ALT+ENTER (either ENTER) and F11 switch between the window and full screen.
bool switch_key(const SDL_Keysym& keysym) {
  const bool enter =
      keysym.scancode == SDL_SCANCODE_RETURN || keysym.scancode == SDL_SCANCODE_KP_ENTER;
  return keysym.scancode == SDL_SCANCODE_F11 || (enter && (keysym.mod & KMOD_ALT) != 0);
}

// A switch key is the window's alone: no screen sees it, and a flight does not notice it (an
// ENTER in key[] or readkey() would close a panel or accept a name).
void key_event(const SDL_KeyboardEvent& event) {
  const int scancode = event.keysym.scancode;
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) {
    return;
  }
  if (event.type == SDL_KEYDOWN && event.repeat == 0) {
    // A new press: the release of the one before may have gone to another window.
    taken_for_switch[scancode] = switch_key(event.keysym);
    if (taken_for_switch[scancode]) {
      // Whatever the game still took for held there is let go of (its release went astray).
      SDL_KeyboardEvent release = event;
      release.type = SDL_KEYUP;
      keyboard_event(release);
      ask_full_screen_switch();
      return;
    }
  }
  if (taken_for_switch[scancode] || scancode == SDL_SCANCODE_F11) {
    taken_for_switch[scancode] = taken_for_switch[scancode] && event.type != SDL_KEYUP;
    return;
  }
  keyboard_event(event);
}

void window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The releases of keys held now go to another window: none stays held here.
      release_keyboard();
      focus_lost = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      close_requested = true;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      set_window_visible(false);
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      set_window_visible(true);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      window_size_changed();
      present_whole_again();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      present_whole_again();
      break;
    default:
      break;
  }
}

void handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key_event(event.key);
      break;
    case SDL_TEXTINPUT:
      text_typed(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      window_event(event.window);
      break;
    case SDL_QUIT:
      close_requested = true;
      break;
    case SDL_SYSWMEVENT:
      window_system_event(*event.syswm.msg);
      break;
    case SDL_AUDIODEVICEREMOVED:
      if (event.adevice.iscapture == 0) {
        sound_device_removed(event.adevice.which);
      }
      break;
    case SDL_JOYDEVICEADDED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
      pad_event(event);
      break;
    default:
      break;
  }
}

}  // namespace

void pump_events() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
    return;
  }
  // While the presenting thread is inside SDL, the window's events wait for the next pass; the
  // pads are read all the same. A lost display is asked nothing more.
  std::unique_lock<std::mutex> lock(video_lock(), std::try_to_lock);
  if (lock.owns_lock() && !display_lost()) {
    SDL_PumpEvents();
    lock.unlock();
  } else if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
    SDL_JoystickUpdate();
  }
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    handle(event);
  }
  // A window destroyed from outside, or its display lost, ends the game as its close button does.
  close_requested = close_requested || window_gone();
}

bool take_window_focus_loss() {
  const bool lost = focus_lost;
  focus_lost = false;
  return lost;
}

bool window_close_requested() {
  return close_requested || end_signal_received();
}

void forget_window_events() {
  focus_lost = false;
  close_requested = false;
}
