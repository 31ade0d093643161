#include "platform/sound/mixer_library.h"

#include <dlfcn.h>

namespace {

Mixer_calls calls;
bool loaded = false;

}  // namespace

bool load_mixer(std::string& why) {
  if (loaded) {
    return true;
  }
  // The name of the library's ABI, which the package depends on.
  void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = dlerror();
    why = error != nullptr ? error : "libSDL2_mixer-2.0.so.0 could not be loaded";
    return false;
  }
  Mixer_calls found;
  bool complete = true;
#define VELMO_MIXER_FIND(name)                                                       \
  found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, "Mix_" #name)); \
  if (found.name == nullptr && complete) {                                           \
    complete = false;                                                                \
    why = "libSDL2_mixer-2.0.so.0 has no Mix_" #name;                                \
  }
  VELMO_MIXER_CALLS(VELMO_MIXER_FIND)
#undef VELMO_MIXER_FIND
  if (!complete) {
    dlclose(library);
    return false;
  }
  // Kept loaded to the end: the mixer's threads and callbacks may outlive any one user.
  calls = found;
  loaded = true;
  return true;
}

const Mixer_calls& mixer() {
  return calls;
}
