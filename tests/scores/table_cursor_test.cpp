/*
 * Checks that a place in a table can be handed out as text and taken back only unaltered. The
 * keyed hash is held to its published values first; then cursors are written and read back field
 * by field, and altered texts or another key must give nothing. One key, read once from its
 * hexadecimal form, serves the tests.
 */
#include "scores/store/table_cursor.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Hyphens between the digits are skipped, as this UUID form shows; the sixteen bytes are the
// reference key 00 to 0f.
const Cursor_key key = *cursor_key_from_hex("00010203-0405-0607-0809-0a0b0c0d0e0f");

TEST(Table_cursor_test, TheCheckValueIsSipHash24) {
  // The reference values of SipHash's authors, for the key 00 01 .. 0f.
  EXPECT_EQ(siphash_2_4(key, ""), 0x726fdb47dd0e0e31ULL);
  // Fifteen bytes, 00 to 0e, make one whole 8-byte word and seven bytes over, so the last, partly
  // filled word is tested too.
  std::string fifteen;
  for (char b = 0; b < 15; ++b) {
    fifteen.push_back(b);
  }
  EXPECT_EQ(siphash_2_4(key, fifteen), 0xa129ca6149be45e5ULL);
}

TEST(Table_cursor_test, ACursorReadsBackAsItWasWritten) {
  const Table_cursor cursors[] = {
      {1, 1, 0, 5560, 1736000000123456, 42, 10},
      {3, 0, 3, 0, 0, 1, 1},
      {-7, 2, 2, -1, -5, 0, 0},
      {INT_MAX, 0, 0, INT_MIN, INT64_MIN, INT64_MAX, INT64_MAX},
  };
  for (const Table_cursor& cursor : cursors) {
    const std::string text = write_cursor(cursor, key);
    const std::optional<Table_cursor> read = read_cursor(text, key);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(read->rules, cursor.rules) << text;
    EXPECT_EQ(read->mission, cursor.mission) << text;
    EXPECT_EQ(read->difficulty, cursor.difficulty) << text;
    EXPECT_EQ(read->score, cursor.score) << text;
    EXPECT_EQ(read->when_us, cursor.when_us) << text;
    EXPECT_EQ(read->id, cursor.id) << text;
    EXPECT_EQ(read->rank, cursor.rank) << text;
  }
}

// A rank or a place made up by hand would show on the page as the store's own.
TEST(Table_cursor_test, EveryCharacterChangedOrAnotherKeyIsRefused) {
  const std::string text = write_cursor({1, 1, 0, 5560, 1736000000123456, 42, 10}, key);
  // At each place the other characters of the list are tried, and the text is also cut to each
  // length from 0 to one short of whole.
  for (size_t at = 0; at < text.size(); ++at) {
    for (const char c : std::string("0123456789abcdef.-+ x")) {
      if (c != text[at]) {
        std::string changed = text;
        changed[at] = c;
        EXPECT_FALSE(read_cursor(changed, key).has_value()) << changed;
      }
    }
    EXPECT_FALSE(read_cursor(text.substr(0, at), key).has_value()) << text.substr(0, at);
  }
  EXPECT_FALSE(read_cursor(text + "0", key).has_value());
  EXPECT_FALSE(read_cursor("0" + text, key).has_value());
  EXPECT_FALSE(read_cursor(text, *cursor_key_from_hex(std::string(32, 'a'))).has_value());
}

TEST(Table_cursor_test, AKeyIsThirtyTwoHexadecimalDigits) {
  EXPECT_FALSE(cursor_key_from_hex("").has_value());
  EXPECT_FALSE(cursor_key_from_hex(std::string(31, '0')).has_value());
  EXPECT_FALSE(cursor_key_from_hex(std::string(33, '0')).has_value());
  EXPECT_FALSE(cursor_key_from_hex(std::string(31, '0') + "g").has_value());
  const std::optional<Cursor_key> read = cursor_key_from_hex("000102030405060708090A0B0C0D0E0F");
  ASSERT_TRUE(read.has_value());
  // The bytes are taken lowest first: 00 to 07 give k0 with 00 as its lowest byte. The upper-case
  // digits are read as well.
  EXPECT_EQ(read->k0, 0x0706050403020100ULL);
  EXPECT_EQ(read->k1, 0x0f0e0d0c0b0a0908ULL);
}

}  // namespace
