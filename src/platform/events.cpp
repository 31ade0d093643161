/*
 * Pumps SDL once, then empties its queue on the calling thread, handing controller plug, unplug
 * and remap events to pad_event and dropping the rest.
 */
#include "platform/events.h"

#include <SDL.h>

#include "platform/pad.h"

void pump_events() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
    return;
  }
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    switch (event.type) {
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERDEVICEREMAPPED:
        pad_event(event);
        break;
      default:
        break;
    }
  }
}
