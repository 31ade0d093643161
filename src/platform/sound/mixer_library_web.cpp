#include "platform/sound/mixer_library.h"

// The browser has no shared libraries: SDL_mixer is linked into the game, and its calls are the
// library's own.

namespace {

Mixer_calls calls;
bool loaded = false;

}  // namespace

bool load_mixer(std::string&) {
  if (!loaded) {
#define VELMO_MIXER_LINKED(name) calls.name = &::Mix_##name;
    VELMO_MIXER_CALLS(VELMO_MIXER_LINKED)
#undef VELMO_MIXER_LINKED
    loaded = true;
  }
  return true;
}

const Mixer_calls& mixer() {
  return calls;
}
