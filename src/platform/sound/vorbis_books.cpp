#include "platform/sound/vorbis_books.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Vorbis packs its fields from the lowest bit of each byte up.
class Bits {
 public:
  Bits(const unsigned char* bytes, size_t length)
      : bytes_(bytes), bits_(static_cast<uint64_t>(length) * 8) {}

  // The next `count` bits (at most 32); false when the packet ends before them.
  bool read(int count, uint32_t& value) {
    if (bits_ - at_ < static_cast<uint64_t>(count)) {
      return false;
    }
    value = 0;
    for (int i = 0; i < count; ++i, ++at_) {
      value |= static_cast<uint32_t>((bytes_[at_ >> 3] >> (at_ & 7)) & 1u) << i;
    }
    return true;
  }
  bool skip(uint64_t count) {
    if (bits_ - at_ < count) {
      return false;
    }
    at_ += count;
    return true;
  }

 private:
  const unsigned char* bytes_;
  uint64_t bits_;
  uint64_t at_ = 0;
};

// The bits it takes to write `value`: 0 for 0, 1 for 1, 2 for 2 and 3, and so on.
int bits_for(uint32_t value) {
  int bits = 0;
  for (; value != 0; value >>= 1) {
    ++bits;
  }
  return bits;
}

// The values of a book of lookup type 1: the most there may be in each of its `dimensions` so
// that every combination is an entry.
uint32_t values_per_dimension(uint32_t entries, uint32_t dimensions) {
  // `base` to the `dimensions`, or some number above the entries once it passes them.
  const auto power = [entries, dimensions](uint64_t base) {
    uint64_t product = 1;
    for (uint32_t d = 0; d < dimensions && product <= entries; ++d) {
      product *= base;
    }
    return product;
  };
  uint64_t values = static_cast<uint64_t>(std::pow(static_cast<double>(entries), 1.0 / dimensions));
  while (power(values + 1) <= entries) {
    ++values;
  }
  while (values > 0 && power(values) > entries) {
    --values;
  }
  return static_cast<uint32_t>(values);
}

// Whether codewords of these lengths (0: an entry not used) make one whole prefix code, given
// as Vorbis gives them: each entry in turn takes the lowest codeword of its length that is free.
// `lowest[n]` is the lowest free codeword of n bits, moved on at every length as each entry
// takes its own. A length whose lowest has run past its last codeword asks for more words than
// there are; one with a word left over at the end leaves the code unfinished. In effect, the
// words' shares of the code, 2^-length each, must add up to one. libvorbis builds its codes
// this way, and refuses them by the same test, which is why it is followed here step by step.
bool whole_code(const std::vector<uint8_t>& lengths) {
  uint32_t lowest[33] = {};
  long used = 0;
  for (const uint8_t length : lengths) {
    if (length == 0) {
      continue;
    }
    uint32_t taken = lowest[length];
    if (length < 32 && (taken >> length) != 0) {
      return false;  // every codeword of this length is taken
    }
    ++used;
    // The word taken, and every shorter one above it, are no longer free: the lowest of each
    // length moves on, up to the first length whose lowest lay beside rather than above it.
    for (int n = length; n > 0; --n) {
      if ((lowest[n] & 1u) != 0) {
        lowest[n] = n == 1 ? lowest[1] + 1 : lowest[n - 1] << 1;
        break;
      }
      ++lowest[n];
    }
    // The longer lengths' lowest words that lay under the word taken move under the next free
    // one.
    for (int n = length + 1; n < 33 && (lowest[n] >> 1) == taken; ++n) {
      taken = lowest[n];
      lowest[n] = lowest[n - 1] << 1;
    }
  }
  // A book of a single word of one bit, "0", is the one unfinished code Vorbis takes.
  if (used == 1 && lowest[2] == 2) {
    return true;
  }
  for (int n = 1; n < 33; ++n) {
    if ((lowest[n] & (0xffffffffu >> (32 - n))) != 0) {
      return false;
    }
  }
  return true;
}

constexpr uint32_t book_sync = 0x564342;  // "BCV"

// Reads one codebook, adding the values it holds to `values`; false when it is not one the
// decoder can build, holds more than most_book_entries, or the books come to more than
// most_book_values.
bool sound_book(Bits& bits, long& values) {
  uint32_t sync = 0;
  uint32_t dimensions = 0;
  uint32_t entries = 0;
  uint32_t ordered = 0;
  if (!bits.read(24, sync) || sync != book_sync || !bits.read(16, dimensions) ||
      !bits.read(24, entries) || !bits.read(1, ordered)) {
    return false;
  }
  // Each use of a book steps through its vectors by its dimension. The decoder refuses the rest.
  if (dimensions == 0 || bits_for(dimensions) + bits_for(entries) > 24 ||
      static_cast<long>(entries) > most_book_entries) {
    return false;
  }
  values += static_cast<long>(entries);
  if (values > most_book_values) {
    return false;
  }
  std::vector<uint8_t> lengths(entries, 0);
  uint32_t field = 0;
  if (ordered == 0) {
    uint32_t sparse = 0;
    if (!bits.read(1, sparse)) {
      return false;
    }
    for (uint8_t& length : lengths) {
      uint32_t used = 1;
      if ((sparse != 0 && !bits.read(1, used)) || (used != 0 && !bits.read(5, field))) {
        return false;
      }
      length = used != 0 ? static_cast<uint8_t>(field + 1) : 0;
    }
  } else {
    // Runs of entries, each run a bit longer than the one before.
    if (!bits.read(5, field)) {
      return false;
    }
    uint32_t length = field + 1;
    for (uint32_t entry = 0; entry < entries; ++length) {
      uint32_t run = 0;
      if (length > 32 || !bits.read(bits_for(entries - entry), run) || run > entries - entry) {
        return false;
      }
      std::memset(lengths.data() + entry, static_cast<int>(length), run);
      entry += run;
    }
  }
  if (!whole_code(lengths)) {
    return false;
  }
  uint32_t lookup = 0;
  if (!bits.read(4, lookup) || lookup > 2) {
    return false;
  }
  if (lookup != 0) {
    // Where entries are vectors, the decoder holds every one's values.
    values += static_cast<long>(entries) * static_cast<long>(dimensions - 1);
    uint32_t value_bits = 0;
    if (values > most_book_values || !bits.skip(64) || !bits.read(4, value_bits) || !bits.skip(1)) {
      return false;
    }
    const uint64_t stored = lookup == 1 ? values_per_dimension(entries, dimensions)
                                        : static_cast<uint64_t>(entries) * dimensions;
    return bits.skip(stored * (value_bits + 1));
  }
  return true;
}

}  // namespace

bool vorbis_books_sound(const unsigned char* packet, size_t length) {
  if (length < 7 || packet[0] != 5 || std::memcmp(packet + 1, "vorbis", 6) != 0) {
    return false;
  }
  Bits bits(packet + 7, length - 7);
  uint32_t books = 0;
  if (!bits.read(8, books)) {
    return false;
  }
  long values = 0;
  for (uint32_t b = 0; b <= books; ++b) {
    if (!sound_book(bits, values)) {
      return false;
    }
  }
  return true;
}
