#include <gtest/gtest.h>

#include "scores/store/table_cursor.h"

namespace {

TEST(Table_cursor, ACursorReadsBackOnItsOwnBoardAndNowhereElse) {
  const Board board{2, 3};
  const Table_position position{7900, 1798000000123, 42, 100};
  const std::string cursor = write_cursor(board, 1, position);
  const std::optional<Table_position> read = read_cursor(cursor, board, 1);
  ASSERT_TRUE(read.has_value()) << cursor;
  EXPECT_EQ(read->score, 7900);
  EXPECT_EQ(read->when_ms, 1798000000123);
  EXPECT_EQ(read->id, 42);
  EXPECT_EQ(read->rank, 100);
  EXPECT_FALSE(read_cursor(cursor, {2, 0}, 1)) << "another difficulty";
  EXPECT_FALSE(read_cursor(cursor, {1, 3}, 1)) << "another mission";
  EXPECT_FALSE(read_cursor(cursor, board, 2)) << "another edition of the rules";
}

TEST(Table_cursor, TextsThatAreNoCursorReadAsNone) {
  const Board board{1, 0};
  for (const char* text :
       {"", "garbage", "1.1.0.7900.5.6", "1.1.0.7900.5.6.7.8", "1.1.0.-7900.5.6.7",
        "1.1.0.7900.5.6.0", "1.1.0.7900..6.7", "1.1.0.7900.5.6.7.",
        "1.1.0.9999999999999999999.5.6.7", "1.1.0.7900.5.6.7 ",
        "1.1.0.7900.5.6.7'; DROP TABLE flights; --", "1.1.0.0x10.5.6.7"}) {
    EXPECT_FALSE(read_cursor(text, board, 1)) << text;
  }
  EXPECT_TRUE(read_cursor("1.1.0.7900.5.6.7", board, 1));
}

}  // namespace
