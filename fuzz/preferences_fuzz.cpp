// libFuzzer target: the reader of preferences files. See scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz_preferences(data, size)) {
    __builtin_trap();
  }
  return 0;
}
