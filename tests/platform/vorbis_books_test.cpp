#include "platform/sound/vorbis_books.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Fields packed as Vorbis packs them, from the lowest bit of each byte up.
class Bit_writer {
 public:
  void put(uint64_t value, int count) {
    for (int i = 0; i < count; ++i, ++at_) {
      if (at_ % 8 == 0) {
        bytes_.push_back(0);
      }
      bytes_.back() |= static_cast<unsigned char>(((value >> i) & 1u) << (at_ % 8));
    }
  }
  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
  size_t at_ = 0;
};

int bits_for(uint64_t value) {
  int bits = 0;
  for (; value != 0; value >>= 1) {
    ++bits;
  }
  return bits;
}

struct Book {
  std::vector<int> lengths;  // of each entry; 0: not used (a sparse book)
  uint32_t dimensions = 1;
  int lookup = 0;
  bool ordered = false;  // the lengths given as runs, which must then rise one by one
};

// An ordered book of `entries` entries: `short_ones` of `length` bits, the rest of one more.
Book runs(size_t entries, size_t short_ones, int length, uint32_t dimensions = 1, int lookup = 0) {
  Book book;
  book.lengths.assign(entries, length + 1);
  std::fill(book.lengths.begin(), book.lengths.begin() + static_cast<long>(short_ones), length);
  book.dimensions = dimensions;
  book.lookup = lookup;
  book.ordered = true;
  return book;
}

void put_book(Bit_writer& out, const Book& book) {
  const size_t entries = book.lengths.size();
  out.put(0x564342, 24);
  out.put(book.dimensions, 16);
  out.put(entries, 24);
  out.put(book.ordered ? 1 : 0, 1);
  if (book.ordered) {
    out.put(static_cast<uint64_t>(book.lengths.front() - 1), 5);
    for (size_t entry = 0; entry < entries;) {
      size_t run = 0;
      while (entry + run < entries && book.lengths[entry + run] == book.lengths[entry]) {
        ++run;
      }
      out.put(run, bits_for(entries - entry));
      entry += run;
    }
  } else {
    bool sparse = false;
    for (const int length : book.lengths) {
      sparse = sparse || length == 0;
    }
    out.put(sparse ? 1 : 0, 1);
    for (const int length : book.lengths) {
      if (sparse) {
        out.put(length != 0 ? 1 : 0, 1);
      }
      if (length != 0) {
        out.put(static_cast<uint64_t>(length - 1), 5);
      }
    }
  }
  out.put(static_cast<uint64_t>(book.lookup), 4);
  if (book.lookup == 1 || book.lookup == 2) {
    out.put(0, 64);  // the least value and the step, as 32-bit floats of Vorbis's own
    out.put(3, 4);   // values of four bits
    out.put(0, 1);
    // Of lookup type 1, as many values as fit in each dimension; of type 2, one for each.
    uint64_t values = 0;
    if (book.lookup == 1) {
      const auto fits = [&](uint64_t v) {
        uint64_t product = 1;
        for (uint32_t d = 0; d < book.dimensions && product <= entries; ++d) {
          product *= v;
        }
        return product <= entries;
      };
      while (fits(values + 1)) {
        ++values;
      }
    } else {
      values = entries * book.dimensions;
    }
    for (uint64_t v = 0; v < values; ++v) {
      out.put(v & 15u, 4);
    }
  }
}

// A setup header holding `books`, followed by some bytes of what comes after them in a real
// one (their test ends with the books).
std::vector<unsigned char> setup_of(const std::vector<Book>& books) {
  Bit_writer out;
  out.put(5, 8);
  for (const char c : std::string("vorbis")) {
    out.put(static_cast<unsigned char>(c), 8);
  }
  out.put(books.size() - 1, 8);
  for (const Book& book : books) {
    put_book(out, book);
  }
  out.put(0, 64);
  return out.bytes();
}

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
// entries and dimensions that take a few bytes to write could ask it for gigabytes.
TEST(Vorbis_books_test, BooksMayHoldSoManyValuesAndNoMore) {
  // A whole code of 2^20 entries of 20 bits; and 4,096 vectors of 256 values.
  const Book most_entries = runs(size_t{1} << 20, size_t{1} << 20, 20);
  const Book most_vectors = runs(4096, 4096, 12, 256, 1);
  ASSERT_EQ(most_book_values, 1L << 20);
  const struct {
    const char* what;
    std::vector<Book> books;
    bool taken;
  } cases[] = {
      {"as many entries as may be", {most_entries}, true},
      {"and one more", {most_entries, {{1}}}, false},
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
