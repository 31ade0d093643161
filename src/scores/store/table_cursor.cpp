#include "scores/store/table_cursor.h"

#include <vector>

namespace {

constexpr char separator = '.';
constexpr size_t fields = 7;
// Up to 18 digits: every number fits an int64_t, whatever digits they are.
constexpr size_t most_digits = 18;

bool read_fields(const std::string& text, std::vector<int64_t>& values) {
  int64_t value = 0;
  size_t digits = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      if (digits == 0) {
        return false;
      }
      values.push_back(value);
      value = 0;
      digits = 0;
    } else if (text[i] >= '0' && text[i] <= '9' && digits < most_digits) {
      value = value * 10 + (text[i] - '0');
      ++digits;
    } else {
      return false;
    }
  }
  return values.size() == fields;
}

}  // namespace

std::string write_cursor(const Board& board, int rules, const Table_position& position) {
  std::string text;
  for (const int64_t value : {static_cast<int64_t>(rules), static_cast<int64_t>(board.mission),
                              static_cast<int64_t>(board.difficulty), position.score,
                              position.when_ms, position.id, position.rank}) {
    if (!text.empty()) {
      text.push_back(separator);
    }
    text += std::to_string(value);
  }
  return text;
}

std::optional<Table_position> read_cursor(const std::string& cursor, const Board& board,
                                          int rules) {
  std::vector<int64_t> values;
  if (!read_fields(cursor, values) || values[0] != rules || values[1] != board.mission ||
      values[2] != board.difficulty || values[6] < 1) {
    return std::nullopt;
  }
  return Table_position{values[3], values[4], values[5], values[6]};
}
