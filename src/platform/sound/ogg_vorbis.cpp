#include "platform/sound/ogg_vorbis.h"

#include <array>
#include <cstring>
#include <vector>

#include "platform/sound/vorbis_books.h"

namespace {

// Ogg's checksum: CRC-32 of polynomial 0x04c11db7, high bit first, starting from zero.
constexpr std::array<uint32_t, 256> crc_table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t byte = 0; byte < 256; ++byte) {
    uint32_t crc = byte << 24;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    table[byte] = crc;
  }
  return table;
}
constexpr std::array<uint32_t, 256> crc_of_byte = crc_table();

uint32_t crc_over(uint32_t crc, const unsigned char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    crc = (crc << 8) ^ crc_of_byte[((crc >> 24) ^ bytes[i]) & 0xffu];
  }
  return crc;
}

uint64_t little(const unsigned char* bytes, int length) {
  uint64_t value = 0;
  for (int i = length - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

constexpr size_t page_header = 27;
constexpr size_t checksum_at = 22;
constexpr unsigned continued = 1;
constexpr unsigned first_page = 2;
constexpr unsigned last_page = 4;
// "No packet ends on this page."
constexpr uint64_t no_position = ~uint64_t{0};

// Vorbis's identification header, the first page's only packet: type 1, "vorbis", version 0,
// channels, rate, three bit rates, the two block sizes and the framing bit.
constexpr size_t identification_length = 30;

bool read_identification(const unsigned char* packet, Ogg_vorbis_facts& facts) {
  if (packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0 || little(packet + 7, 4) != 0 ||
      (packet[29] & 1u) == 0) {
    return false;
  }
  const int small_block = packet[28] & 0x0f;
  const int large_block = packet[28] >> 4;
  facts.channels = packet[11];
  facts.rate = static_cast<int>(little(packet + 12, 4));
  return small_block >= 6 && small_block <= large_block && large_block <= 13 &&
         (facts.channels == 1 || facts.channels == 2) && facts.rate >= 1000 && facts.rate <= 192000;
}

// The three header packets, the identification, the comments and the setup, as they come
// segment by segment: a segment of 255 bytes goes on into the next, which may be on the next
// page. Only the setup is kept whole, until its codebooks have been tested; comments may hold
// pictures of megabytes.
class Headers {
 public:
  // False when the packets do not begin as Vorbis's headers do, or the setup's codebooks are
  // not sound.
  bool take(const unsigned char* segment, size_t length) {
    if (packet_ == comments && size_ == 0 &&
        (length < 7 || segment[0] != 3 || std::memcmp(segment + 1, "vorbis", 6) != 0)) {
      return false;
    }
    if (packet_ == setup) {
      setup_.insert(setup_.end(), segment, segment + length);
    }
    size_ += length;
    open_ = length == 255;
    if (open_) {
      return true;
    }
    const bool sound = packet_ != setup || vorbis_books_sound(setup_.data(), setup_.size());
    if (packet_ == setup) {
      setup_ = std::vector<unsigned char>();
    }
    packet_ = packet_ > setup ? packet_ : packet_ + 1;
    size_ = 0;
    return sound;
  }
  // Whether a packet runs on past the segments taken so far.
  bool open() const { return open_; }
  bool all_read() const { return packet_ > setup; }

 private:
  static constexpr int comments = 1;
  static constexpr int setup = 2;
  int packet_ = 0;
  size_t size_ = 0;
  bool open_ = false;
  std::vector<unsigned char> setup_;
};

}  // namespace

bool check_ogg_vorbis(const std::vector<unsigned char>& bytes, Ogg_vorbis_facts& facts) {
  facts = Ogg_vorbis_facts();
  const size_t size = bytes.size();
  uint32_t serial = 0;
  uint32_t sequence = 0;
  uint64_t position = 0;
  bool ended = false;
  Headers headers;
  for (size_t at = 0; at < size; ++sequence) {
    const unsigned char* page = bytes.data() + at;
    const size_t left = size - at;
    if (ended || left < page_header || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) {
      return false;  // something after the last page, or no page here
    }
    const unsigned flags = page[5];
    const bool first = at == 0;
    const uint32_t page_serial = static_cast<uint32_t>(little(page + 14, 4));
    if (first) {
      serial = page_serial;
    }
    if ((flags & ~(continued | first_page | last_page)) != 0 ||
        ((flags & first_page) != 0) != first || (first && (flags & continued) != 0) ||
        page_serial != serial || little(page + 18, 4) != sequence) {
      return false;  // not the next page of the one stream
    }
    // A page goes on with a packet exactly when the one before left it unfinished: libogg would
    // otherwise drop the packet, or the page's first segments, and decode other packets than
    // these.
    if (((flags & continued) != 0) != headers.open()) {
      return false;
    }
    const size_t segments = page[26];
    if (left - page_header < segments) {
      return false;
    }
    size_t body = 0;
    for (size_t s = 0; s < segments; ++s) {
      body += page[page_header + s];
    }
    const size_t length = page_header + segments + body;
    if (left < length) {
      return false;
    }
    const unsigned char zeros[4] = {};
    uint32_t crc = crc_over(0, page, checksum_at);
    crc = crc_over(crc, zeros, 4);
    crc = crc_over(crc, page + checksum_at + 4, length - checksum_at - 4);
    if (crc != little(page + checksum_at, 4)) {
      return false;
    }
    if (first && (segments != 1 || body != identification_length ||
                  !read_identification(page + page_header + 1, facts))) {
      return false;
    }
    const unsigned char* segment = page + page_header + segments;
    for (size_t s = 0; s < segments; ++s) {
      const size_t lace = page[page_header + s];
      if (!headers.take(segment, lace)) {
        return false;
      }
      segment += lace;
    }
    const uint64_t granule = little(page + 6, 8);
    if (granule != no_position) {
      if (granule < position) {
        return false;
      }
      position = granule;
    }
    ended = (flags & last_page) != 0;
    at += length;
  }
  facts.frames = static_cast<int64_t>(position);
  return ended && !headers.open() && headers.all_read() && position > 0 &&
         position <= static_cast<uint64_t>(most_music_seconds) * static_cast<uint64_t>(facts.rate);
}
