/*
 * Turns a place in a board into dotted text and back: seven decimal figures, then 16 hexadecimal
 * digits of SipHash over those figures. Reading splits the text, checks each figure's form and
 * range, then writes the cursor anew with the same key and compares the two texts. Both directions
 * therefore rest on `payload`, whose order of figures must match the indexes in `read_cursor`.
 */
#include "scores/store/table_cursor.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

// `bits` must be from 1 to 63: at 0 or 64 one of the two shifts would be by the full width, which
// is undefined.
uint64_t rotate(uint64_t value, int bits) {
  return (value << bits) | (value >> (64 - bits));
}

struct Sip_state {
  uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = rotate(v1, 13);
    v1 ^= v0;
    v0 = rotate(v0, 32);
    v2 += v3;
    v3 = rotate(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotate(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotate(v1, 17);
    v1 ^= v2;
    v2 = rotate(v2, 32);
  }

  void take(uint64_t word) {
    v3 ^= word;
    round();
    round();
    v0 ^= word;
  }
};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Takes a minus sign but no plus or space, and refuses "12x" because parsing stops before the end.
// It lets "007" through as 7; the comparison at the end of `read_cursor` refuses that.
std::optional<int64_t> whole_number(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

std::string payload(const Table_cursor& c) {
  return std::to_string(c.rules) + "." + std::to_string(c.mission) + "." +
         std::to_string(c.difficulty) + "." + std::to_string(c.score) + "." +
         std::to_string(c.when_us) + "." + std::to_string(c.id) + "." + std::to_string(c.rank);
}

// A cursor is seven figures and the check value; the longest one a store makes is far shorter.
constexpr size_t longest_cursor = 160;

}  // namespace

uint64_t siphash_2_4(const Cursor_key& key, const std::string& bytes) {
  Sip_state s{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL,
              key.k0 ^ 0x6c7967656e657261ULL, key.k1 ^ 0x7465646279746573ULL};
  const size_t whole = bytes.size() / 8 * 8;
  // Words are put together from the highest byte down, so they are little-endian on whatever
  // machine this runs, and services of one store agree.
  for (size_t i = 0; i < whole; i += 8) {
    uint64_t word = 0;
    for (int b = 7; b >= 0; --b) {
      word = (word << 8) | static_cast<unsigned char>(bytes[i + b]);
    }
    s.take(word);
  }
  // The last word holds the length modulo 256 in its top byte and the 0 to 7 bytes left over below
  // it. For 10 bytes, `whole` is 8, bytes 8 and 9 fill bits 0 to 15, and the top byte is 10.
  uint64_t last = static_cast<uint64_t>(bytes.size() & 0xff) << 56;
  for (size_t i = whole; i < bytes.size(); ++i) {
    last |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i - whole));
  }
  s.take(last);
  s.v2 ^= 0xff;
  for (int r = 0; r < 4; ++r) {
    s.round();
  }
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

std::optional<Cursor_key> cursor_key_from_hex(const std::string& text) {
  std::vector<int> digits;
  for (const char c : text) {
    if (c == '-') {
      continue;
    }
    const int digit = hex_digit(c);
    if (digit < 0) {
      return std::nullopt;
    }
    digits.push_back(digit);
  }
  if (digits.size() != 32) {
    return std::nullopt;
  }
  // The key's bytes in the order written, each half read little-endian as SipHash reads its key.
  Cursor_key key;
  // Going down from byte 15 shifts the later bytes up, so byte 0 ends lowest in `k0` and byte 8
  // lowest in `k1`. Digits 30 and 31 make byte 15, the top of `k1`.
  for (int byte = 15; byte >= 0; --byte) {
    uint64_t& half = byte < 8 ? key.k0 : key.k1;
    half = (half << 8) | static_cast<uint64_t>(digits[2 * byte] * 16 + digits[2 * byte + 1]);
  }
  return key;
}

std::string write_cursor(const Table_cursor& cursor, const Cursor_key& key) {
  const std::string figures = payload(cursor);
  char check[17];
  std::snprintf(check, sizeof check, "%016llx",
                static_cast<unsigned long long>(siphash_2_4(key, figures)));
  return figures + "." + check;
}

std::optional<Table_cursor> read_cursor(const std::string& text, const Cursor_key& key) {
  if (text.size() > longest_cursor) {
    return std::nullopt;
  }
  // One part is there from the start, so seven dots make eight parts, and an empty text makes one
  // empty part and is refused by the count.
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == '.') {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  if (parts.size() != 8) {
    return std::nullopt;
  }
  std::optional<int64_t> figures[7];
  for (int i = 0; i < 7; ++i) {
    figures[i] = whole_number(parts[i]);
    if (!figures[i]) {
      return std::nullopt;
    }
  }
  const auto within = [](int64_t value, int64_t low, int64_t high) {
    return value >= low && value <= high;
  };
  // The ranges are checked before the casts to int, which would otherwise change a large figure
  // silently. Figure 4, the time, may be anything an int64_t holds.
  if (!within(*figures[0], INT_MIN, INT_MAX) || !within(*figures[1], 0, 2) ||
      !within(*figures[2], 0, 3) || !within(*figures[3], INT_MIN, INT_MAX) ||
      !within(*figures[5], 0, INT64_MAX) || !within(*figures[6], 0, INT64_MAX)) {
    return std::nullopt;
  }
  Table_cursor cursor;
  cursor.rules = static_cast<int>(*figures[0]);
  cursor.mission = static_cast<int>(*figures[1]);
  cursor.difficulty = static_cast<int>(*figures[2]);
  cursor.score = static_cast<int>(*figures[3]);
  cursor.when_us = *figures[4];
  cursor.id = *figures[5];
  cursor.rank = *figures[6];
  // One text for one cursor: no leading zeros, no plus signs, the check value in lower case.
  // The check value is compared in full whatever differs, so that the time taken tells nothing
  // of how much of it was right.
  const std::string expected = write_cursor(cursor, key);
  if (expected.size() != text.size()) {
    return std::nullopt;
  }
  unsigned char differs = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    differs |= static_cast<unsigned char>(expected[i] ^ text[i]);
  }
  if (differs != 0) {
    return std::nullopt;
  }
  return cursor;
}
