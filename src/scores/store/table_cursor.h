#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scores/store/store.h"

// Where a page of a board ended: its last entry's place in the board's order (score, when it was
// sent, id) and its rank, so that the next page starts right after it and its ranks run on. A
// cursor names its board and rules edition, so one made for another board is not taken.
struct Table_position {
  int64_t score = 0;
  int64_t when_ms = 0;
  int64_t id = 0;
  int64_t rank = 0;
};

std::string write_cursor(const Board& board, int rules, const Table_position& position);

// The position a cursor of `board` and `rules` holds; nothing when the text is no such cursor.
std::optional<Table_position> read_cursor(const std::string& cursor, const Board& board, int rules);
