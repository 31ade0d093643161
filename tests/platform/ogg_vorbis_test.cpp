#include "platform/sound/ogg_vorbis.h"

#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../tools/sound/ogg_file.h"
#include "platform/sound/vorbis_books.h"
#include "support/ogg_pages.h"
#include "support/play_folder.h"
#include "support/vorbis_setup.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A second of a tone, as the generator writes the music.
const Bytes& tone() {
  // Encoded once, on the first call, and shared by the tests after that. The bytes are read into
  // memory while the temporary folder still exists, so nothing depends on the file later.
  static const Bytes bytes = [] {
    Play_folder folder;
    Pcm samples(sample_rate);
    for (size_t i = 0; i < samples.size(); ++i) {
      samples[i] = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / sample_rate));
    }
    EXPECT_TRUE(write_ogg("tone.ogg", samples));
    std::ifstream file("tone.ogg", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

// Where each page starts.
std::vector<size_t> pages(const Bytes& b) {
  std::vector<size_t> starts;
  // A page is 27 bytes, a table of as many lengths as byte 26 says, and a body as long as their
  // sum. With one length of 30, the next page starts 27 + 1 + 30 = 58 bytes on.
  for (size_t at = 0; at + 27 <= b.size();) {
    starts.push_back(at);
    size_t body = 0;
    for (size_t s = 0; s < b[at + 26]; ++s) {
      body += b[at + 27 + s];
    }
    at += 27 + b[at + 26] + body;
  }
  return starts;
}

// A page changed with its checksum made good again by libogg, so that only the change counts.
Bytes changed(Bytes b, size_t page, void (*change)(unsigned char* page)) {
  const size_t at = pages(b).at(page);
  change(&b[at]);
  ogg_page whole;
  whole.header = &b[at];
  whole.header_len = 27 + b[at + 26];
  whole.body = &b[at] + whole.header_len;
  whole.body_len = 0;
  for (size_t s = 0; s < b[at + 26]; ++s) {
    whole.body_len += b[at + 27 + s];
  }
  ogg_page_checksum_set(&whole);
  return b;
}

// Where Vorbis's identification header starts on the first page: after the page's header and
// its one segment's length.
constexpr size_t identification = 28;

// Needs at least one page: the size is unsigned, and 0 - 1 would wrap round to a huge index.
size_t last(const Bytes& b) {
  return pages(b).size() - 1;
}

TEST(Ogg_vorbis_test, AWholeStreamIsTakenWithItsChannelsRateAndLength) {
  // The tone has sample_rate samples, one second of them, so its rate and its length in frames are
  // the same number.
  Ogg_vorbis_facts facts;
  ASSERT_TRUE(check_ogg_vorbis(tone(), facts));
  EXPECT_EQ(facts.channels, 1);
  EXPECT_EQ(facts.rate, sample_rate);
  EXPECT_EQ(facts.frames, sample_rate);
}

TEST(Ogg_vorbis_test, AnythingButAWholeStreamAsAnEncoderWroteItIsRefused) {
  const Bytes& b = tone();
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"not Ogg", Bytes(b.begin() + 1, b.end())},
      {"cut short", Bytes(b.begin(), b.end() - 10)},
      {"something after the last page",
       [&b] {
         Bytes more = b;
         more.push_back(0);
         return more;
       }()},
      {"a byte of sound changed",
       [&b] {
         Bytes more = b;
         more[b.size() - 5] ^= 0x10;
         return more;
       }()},
      {"no last page", changed(b, last(b), [](unsigned char* p) { p[5] &= ~4u; })},
      {"a last page before the end", changed(b, 1, [](unsigned char* p) { p[5] |= 4u; })},
      {"a page of another stream", changed(b, 1, [](unsigned char* p) { p[14] ^= 1; })},
      {"a page out of order", changed(b, 1, [](unsigned char* p) { p[18] += 1; })},
      {"not Vorbis", changed(b, 0, [](unsigned char* p) { p[identification + 1] = 'V'; })},
      {"five channels", changed(b, 0, [](unsigned char* p) { p[identification + 11] = 5; })},
      {"a rate of nothing",
       changed(b, 0,
               [](unsigned char* p) { p[identification + 12] = p[identification + 13] = 0; })},
      {"going back in time", changed(b, last(b), [](unsigned char* p) { p[6] = p[7] = 0; })},
      {"a page going on with a packet that has ended",
       changed(b, 1, [](unsigned char* p) { p[5] |= 1; })},
      {"no comments after the identification",
       changed(b, 1, [](unsigned char* p) { p[27 + p[26]] = 4; })},
      {"ten hours long", changed(b, last(b),
                                 [](unsigned char* p) {
                                   const uint64_t frames = 10ull * 3600 * sample_rate;
                                   for (int i = 0; i < 8; ++i) {
                                     p[6 + i] = static_cast<unsigned char>(frames >> (8 * i));
                                   }
                                 })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ogg_vorbis_facts facts;
    EXPECT_FALSE(check_ogg_vorbis(c.bytes, facts));
  }
}

Bytes fixture(const char* name) {
  std::ifstream file(std::string(VELMO_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every page's checksum made good, as a fuzzer of the check sends its streams.
Bytes checksums_made_good(Bytes b) {
  for (size_t page = 0; page < pages(b).size(); ++page) {
    b = changed(b, page, [](unsigned char*) {});
  }
  return b;
}

// Two streams found by fuzzing the check (the same stream, once with its checksums as the fuzzer
// left them): libvorbis opens them, and only once asked for a sample finds that a codebook's
// lengths ask for more codewords than there are. The mixer's seek to the start then fails, and
// the next decode, on the codebooks it left half built, divides by zero.
TEST(Ogg_vorbis_test, AStreamWhoseCodebooksTheDecoderCannotBuildIsRefused) {
  for (const char* name : {"music_unplayable.ogg", "ogg_divide_by_zero.ogg"}) {
    SCOPED_TRACE(name);
    const Bytes stream = checksums_made_good(fixture(name));
    ASSERT_GT(stream.size(), 7000u);
    Ogg_vorbis_facts facts;
    EXPECT_FALSE(check_ogg_vorbis(stream, facts));
  }
}

// The tone with `books` more codebooks in its setup header, every page whole.
Bytes tone_with_books(const std::vector<Book>& books) {
  const std::string stream = with_more_books(std::string(tone().begin(), tone().end()), books);
  return Bytes(stream.begin(), stream.end());
}

// libvorbis builds every codebook when a piece first plays, each on the stack of the thread that
// plays it: one of 700,000 entries overflowed the game's and killed it, whatever the books held
// in all. A piece may hold big books up to the cap of a book, and any number up to the cap of all.
TEST(Ogg_vorbis_test, AStreamOfABookTooBigForTheDecoderIsRefused) {
  // What the books may hold beside the tone's own.
  const size_t room = static_cast<size_t>(most_book_values) -
                      read_books(setup_in(std::string(tone().begin(), tone().end()))).values;
  const size_t most_entries = static_cast<size_t>(most_book_entries);
  std::vector<Book> filling(room / most_entries, whole_book(most_entries));
  filling.push_back(whole_book(room % most_entries));
  std::vector<Book> one_more = filling;
  one_more.push_back({{1}});
  const struct {
    const char* what;
    std::vector<Book> books;
    bool taken;
  } cases[] = {
      {"a book of 700,000 entries", {whole_book(700000)}, false},
      {"the books at the cap of all, in books of as many entries as may be", filling, true},
      {"and one entry more", one_more, false},
      {"the books at the cap of all, in one book", {whole_book(room)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ogg_vorbis_facts facts;
    EXPECT_EQ(check_ogg_vorbis(tone_with_books(c.books), facts), c.taken);
  }
}

}  // namespace
