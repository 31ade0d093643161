#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Where a page of a board ended: the place of its last entry in the board's order (score, then
// when it was sent, then the flight) and that entry's rank, so that the next page starts right
// after it and its ranks run on without counting what came before.
//
// A cursor travels through the players' hands, so it carries a check value keyed with a secret
// of the store's: one the store did not make, or one with a figure changed, is refused whole.
// Without it a forged rank would show on the page as if the store had counted it.
struct Table_cursor {
  int rules = 0;
  int mission = 0;
  int difficulty = 0;
  int score = 0;
  int64_t when_us = 0;  // when the entry's flight was sent, in microseconds of Unix time
  int64_t id = 0;       // the entry's flight
  int64_t rank = 0;
};

// The secret the check values are keyed with: 128 bits, the same for every service of one store.
struct Cursor_key {
  uint64_t k0 = 0;
  uint64_t k1 = 0;
};

// The key written as 32 hexadecimal digits, dashes between them ignored (as a UUID is written).
std::optional<Cursor_key> cursor_key_from_hex(const std::string& text);

std::string write_cursor(const Table_cursor& cursor, const Cursor_key& key);
// The cursor `text` holds, or nullopt for anything write_cursor did not make with `key`.
std::optional<Table_cursor> read_cursor(const std::string& text, const Cursor_key& key);

// SipHash-2-4 of `bytes`: a keyed hash whose value cannot be told without the key.
uint64_t siphash_2_4(const Cursor_key& key, const std::string& bytes);
