// libFuzzer target: one reader of a file the game reads, the entry of fuzz_entries.h that
// VELMO_FUZZ_ENTRY names (fuzz/CMakeLists.txt builds a target for each). See scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!VELMO_FUZZ_ENTRY(data, size)) {
    __builtin_trap();
  }
  return 0;
}
