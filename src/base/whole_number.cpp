/*
 * Parses with strtol() and stores the result only once the whole text and range have passed.
 */
#include "base/whole_number.h"

#include <cstdlib>

bool whole_number_in(const char* text, long least, long most, int& value) {
  char* end = nullptr;
  const long read = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || read < least || read > most) {
    return false;
  }
  value = static_cast<int>(read);
  return true;
}
