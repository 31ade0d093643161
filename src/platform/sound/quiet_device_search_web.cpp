/*
 * Calls the search directly and hands back its result unchanged.
 */
#include "platform/sound/quiet_device_search.h"

bool quietly(bool (*search)()) {
  return search();
}
