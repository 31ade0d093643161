#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Vorbis's setup header written and read field by field, to make codebooks of any shape: alone,
// for the tests of the codebooks' check, or added to a real piece's setup, for the tests of the
// whole stream and of the mixer playing it.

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

// Fields read back the same way; a read past the end gives zeros.
class Bit_reader {
 public:
  explicit Bit_reader(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
  uint64_t get(int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i, ++at_) {
      if (at_ / 8 < bytes_.size()) {
        value |= static_cast<uint64_t>((bytes_[at_ / 8] >> (at_ % 8)) & 1u) << i;
      }
    }
    return value;
  }
  void skip(uint64_t count) { at_ += count; }
  size_t at() const { return at_; }

 private:
  const std::vector<unsigned char>& bytes_;
  size_t at_ = 0;
};

inline int bits_for(uint64_t value) {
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
inline Book runs(size_t entries, size_t short_ones, int length, uint32_t dimensions = 1,
                 int lookup = 0) {
  Book book;
  book.lengths.assign(entries, length + 1);
  std::fill(book.lengths.begin(), book.lengths.begin() + static_cast<long>(short_ones), length);
  book.dimensions = dimensions;
  book.lookup = lookup;
  book.ordered = true;
  return book;
}

// A book of `entries` whose codewords make one whole code, written in a few bytes: the words of
// two lengths, n and n + 1, as many of each as fill the code (a single entry: one word of one bit).
inline Book whole_book(size_t entries) {
  if (entries < 2) {
    return Book{std::vector<int>(entries, 1)};
  }
  const int longer = bits_for(entries - 1);  // 2^(longer - 1) < entries <= 2^longer
  const size_t short_ones = (size_t{1} << longer) - entries;
  return short_ones == 0 ? runs(entries, entries, longer) : runs(entries, short_ones, longer - 1);
}

// The values a book of lookup type 1 holds: the most in each dimension so that every
// combination is an entry.
inline uint64_t lookup1_values(size_t entries, uint32_t dimensions) {
  const auto fits = [&](uint64_t v) {
    uint64_t product = 1;
    for (uint32_t d = 0; d < dimensions && product <= entries; ++d) {
      product *= v;
    }
    return product <= entries;
  };
  uint64_t values = 0;
  while (fits(values + 1)) {
    ++values;
  }
  return values;
}

inline void put_book(Bit_writer& out, const Book& book) {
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
    const uint64_t values =
        book.lookup == 1 ? lookup1_values(entries, book.dimensions) : entries * book.dimensions;
    for (uint64_t v = 0; v < values; ++v) {
      out.put(v & 15u, 4);
    }
  }
}

inline void put_header(Bit_writer& out, size_t books) {
  out.put(5, 8);
  for (const char c : std::string("vorbis")) {
    out.put(static_cast<unsigned char>(c), 8);
  }
  out.put(books - 1, 8);
}

// A setup header holding `books`, followed by some bytes of what comes after them in a real
// one (their test ends with the books).
inline std::vector<unsigned char> setup_of(const std::vector<Book>& books) {
  Bit_writer out;
  put_header(out, books.size());
  for (const Book& book : books) {
    put_book(out, book);
  }
  out.put(0, 64);
  return out.bytes();
}

// What the codebooks of a real setup header come to: where they end, in bits from its start, and
// the values they hold, counted as the game's check counts them (entries, and for books of
// vectors every value of each).
struct Books_read {
  size_t end = 0;
  uint64_t values = 0;
};

inline Books_read read_books(const std::vector<unsigned char>& setup) {
  Bit_reader in(setup);
  in.skip(7 * 8);
  const uint64_t books = in.get(8) + 1;
  Books_read read;
  for (uint64_t b = 0; b < books; ++b) {
    in.skip(24);
    const uint64_t dimensions = in.get(16);
    const uint64_t entries = in.get(24);
    if (in.get(1) == 0) {
      const bool sparse = in.get(1) != 0;
      for (uint64_t e = 0; e < entries; ++e) {
        if (!sparse || in.get(1) != 0) {
          in.skip(5);
        }
      }
    } else {
      in.skip(5);
      for (uint64_t e = 0; e < entries;) {
        e += in.get(bits_for(entries - e));
      }
    }
    const uint64_t lookup = in.get(4);
    read.values += lookup == 0 ? entries : entries * dimensions;
    if (lookup == 1 || lookup == 2) {
      in.skip(64);
      const uint64_t value_bits = in.get(4) + 1;
      in.skip(1);
      const uint64_t values = lookup == 1
                                  ? lookup1_values(entries, static_cast<uint32_t>(dimensions))
                                  : entries * dimensions;
      in.skip(values * value_bits);
    }
  }
  read.end = in.at();
  return read;
}

// A real setup header with `more` books after its own, which nothing in it uses: the decoder
// builds them all the same.
inline std::vector<unsigned char> with_books(const std::vector<unsigned char>& setup,
                                             const std::vector<Book>& more) {
  const size_t end = read_books(setup).end;
  // What follows the books ends with the framing bit, the last bit set.
  size_t last = setup.size() * 8;
  while (last > end && ((setup[(last - 1) / 8] >> ((last - 1) % 8)) & 1u) == 0) {
    --last;
  }
  Bit_reader in(setup);
  in.skip(7 * 8);
  Bit_writer out;
  put_header(out, in.get(8) + 1 + more.size());
  for (size_t at = in.at(); at < end; at = in.at()) {
    const int count = static_cast<int>(std::min<size_t>(32, end - at));
    out.put(in.get(count), count);
  }
  for (const Book& book : more) {
    put_book(out, book);
  }
  for (size_t at = in.at(); at < last; at = in.at()) {
    const int count = static_cast<int>(std::min<size_t>(32, last - at));
    out.put(in.get(count), count);
  }
  return out.bytes();
}
