// libFuzzer's mutations of a piece of music, with every page's checksum made good after each:
// a changed byte would otherwise only ever break a checksum, and the check would refuse the
// piece at its first page without looking further. Linked into fuzz_ogg_vorbis alone.

#include <ogg/ogg.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

// Walks the pages from the start as long as they are whole and sets each one's checksum.
void make_checksums_good(uint8_t* data, size_t size) {
  for (size_t at = 0; size - at >= 27 && std::memcmp(data + at, "OggS", 4) == 0;) {
    const size_t segments = data[at + 26];
    if (size - at - 27 < segments) {
      return;
    }
    size_t body = 0;
    for (size_t s = 0; s < segments; ++s) {
      body += data[at + 27 + s];
    }
    if (size - at - 27 - segments < body) {
      return;
    }
    ogg_page page;
    page.header = data + at;
    page.header_len = static_cast<long>(27 + segments);
    page.body = data + at + 27 + segments;
    page.body_len = static_cast<long>(body);
    ogg_page_checksum_set(&page);
    at += 27 + segments + body;
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,
                                          unsigned int) {
  const size_t mutated = LLVMFuzzerMutate(data, size, max_size);
  make_checksums_good(data, mutated);
  return mutated;
}
