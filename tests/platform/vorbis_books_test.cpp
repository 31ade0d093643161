#include "platform/sound/vorbis_books.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "support/vorbis_setup.h"

namespace {

bool sound(const std::vector<unsigned char>& setup) {
  return vorbis_books_sound(setup.data(), setup.size());
}

const Book whole{{2, 2, 2, 2}};

TEST(Vorbis_books_test, BooksWhoseCodesAreWholeAreTakenAndOthersRefused) {
  const struct {
    const char* what;
    std::vector<Book> books;
    bool taken;
  } cases[] = {
      {"four words of two bits", {whole}, true},
      {"words of one, two and three bits", {{{1, 2, 3, 3}}}, true},
      {"the words in any order", {{{3, 1, 3, 2}}}, true},
      {"one word of one bit, the only unfinished code Vorbis takes", {{{1}}}, true},
      {"a sparse book, whole over the entries it uses", {{{0, 1, 0, 2, 2, 0}}}, true},
      {"a book that uses no entry", {{{0, 0, 0}}}, true},
      {"runs of lengths", {runs(6, 2, 2)}, true},
      {"more words than there are", {{{1, 1, 2}}}, false},
      {"more words than there are, at the end", {{{2, 2, 2, 2, 3}}}, false},
      {"a word left over", {{{2, 2, 2}}}, false},
      {"one word of two bits", {{{2}}}, false},
      {"runs that ask too many", {runs(7, 2, 2)}, false},
      {"a sound book, then one with too many words", {whole, {{1, 1, 1}}}, false},
      // A book's values lie between its lengths and the next book: they are walked over.
      {"values of lookup type 1, then a sound book", {{{2, 2, 2, 2}, 2, 1}, whole}, true},
      {"values of lookup type 2, then a sound book", {{{2, 2, 2, 2}, 3, 2}, whole}, true},
      {"values, then a book with a word left over", {{{2, 2, 2, 2}, 2, 1}, {{2, 2, 2}}}, false},
      {"lookup type 3", {{{2, 2, 2, 2}, 1, 3}}, false},
      {"no dimension", {{{2, 2, 2, 2}, 0}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sound(setup_of(c.books)), c.taken);
  }
}

// Counted another way: the words' shares of the code, 2^-length each, add up to one exactly (or
// the book has a single word of one bit, or none at all).
TEST(Vorbis_books_test, ACodeIsWholeExactlyWhenItsWordsFillTheCode) {
  std::mt19937 random(7);
  int whole_ones = 0;
  for (int round = 0; round < 3000; ++round) {
    Book book;
    book.lengths.resize(1 + random() % 12);
    uint64_t share = 0;  // in 2^-8ths of the code
    int used = 0;
    for (int& length : book.lengths) {
      length = static_cast<int>(random() % 9);
      if (length != 0) {
        share += uint64_t{1} << (8 - length);
        ++used;
      }
    }
    const bool whole_code = share == 256 || used == 0 || (used == 1 && share == 128);
    whole_ones += whole_code ? 1 : 0;
    SCOPED_TRACE(::testing::PrintToString(book.lengths));
    ASSERT_EQ(sound(setup_of({book})), whole_code);
  }
  EXPECT_GT(whole_ones, 30) << "whole codes among the cases";
}

TEST(Vorbis_books_test, AHeaderThatIsNoSetupOrEndsInABookIsRefused) {
  const std::vector<unsigned char> good = setup_of({whole, whole});
  ASSERT_TRUE(sound(good));
  std::vector<unsigned char> not_setup = good;
  not_setup[0] = 3;
  EXPECT_FALSE(sound(not_setup));
  std::vector<unsigned char> not_vorbis = good;
  not_vorbis[1] = 'V';
  EXPECT_FALSE(sound(not_vorbis));
  std::vector<unsigned char> not_a_book = good;
  not_a_book[8] ^= 1;  // the first book's sync
  EXPECT_FALSE(sound(not_a_book));
  // Cut anywhere before the end of the second book.
  const size_t books_end = good.size() - 8;
  EXPECT_TRUE(vorbis_books_sound(good.data(), books_end));
  for (size_t length = 0; length < books_end; ++length) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(vorbis_books_sound(good.data(), length));
  }
}

// The decoder keeps every entry of every book, and for books of vectors every value of each:
// entries and dimensions that take a few bytes to write could ask it for gigabytes. And it sorts
// each book's entries on the stack, where one of 700,000 overflowed the game's.
TEST(Vorbis_books_test, BooksMayHoldSoManyEntriesEachAndSoManyValuesInAll) {
  const size_t most_entries = static_cast<size_t>(most_book_entries);
  ASSERT_LT(most_entries, 700000u);
  // Books as big as may be, as many as bring the entries to as many as all may hold.
  const std::vector<Book> most_books(static_cast<size_t>(most_book_values / most_book_entries),
                                     whole_book(most_entries));
  std::vector<Book> one_entry_more = most_books;
  one_entry_more.push_back({{1}});
  // 4,096 vectors of 256 values.
  const Book most_vectors = runs(4096, 4096, 12, 256, 1);
  ASSERT_EQ(most_book_values, 4096 * 256);
  const struct {
    const char* what;
    std::vector<Book> books;
    bool taken;
  } cases[] = {
      {"a book of as many entries as may be", {whole_book(most_entries)}, true},
      {"a book of one more", {whole_book(most_entries + 1)}, false},
      {"a sparse book of one more, most of them unused",
       {[&] {
         Book book{std::vector<int>(most_entries + 1, 0)};
         book.lengths[5] = 1;
         return book;
       }()},
       false},
      {"a book of 700,000 entries", {whole_book(700000)}, false},
      {"a book of 2^20 entries, a whole code of 20 bits",
       {runs(size_t{1} << 20, size_t{1} << 20, 20)},
       false},
      {"books as big as may be, as many entries in all as may be", most_books, true},
      {"and one more", one_entry_more, false},
      {"as many values as may be", {most_vectors}, true},
      {"and one more", {most_vectors, {{1}}}, false},
      // 4,095 vectors of 4,095 values each: 64 MB a book.
      {"two hundred books of 16 million values", std::vector<Book>(200, runs(4095, 1, 11, 4095, 1)),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sound(setup_of(c.books)), c.taken);
  }
}

}  // namespace
