/*
 * Swaps ALSA's error handler for an empty one around the search, then restores the default.
 */
#include "platform/sound/quiet_device_search.h"

#include <alsa/asoundlib.h>

namespace {

void pass_over(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool quietly(bool (*search)()) {
  snd_lib_error_set_handler(pass_over);
  const bool found = search();
  snd_lib_error_set_handler(nullptr);
  return found;
}
