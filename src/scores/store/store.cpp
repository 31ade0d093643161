/*
 * Gives each flight state the text that the SQLite store compares with its rows on reading.
 */
#include "scores/store/store.h"

const char* state_name(Flight_state state) {
  switch (state) {
    case Flight_state::queued:
      return "queued";
    case Flight_state::flying:
      return "flying";
    case Flight_state::verified:
      return "verified";
    case Flight_state::rejected:
      break;
  }
  return "rejected";
}
