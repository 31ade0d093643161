#pragma once

#include <ogg/ogg.h>

#include <functional>
#include <string>
#include <vector>

#include "support/vorbis_setup.h"

// The stream `ogg` paged again so that its length, as libvorbisfile reckons it from the pages,
// comes to nothing: the first page of sound holds a single packet and the position of the last
// sample, which the pages after it leave as it is. Whole and in order, so that the game's check
// takes it and the mixer loads it; but the mixer's seek to the start of a piece of no length
// fails, and it cannot start.
inline std::string paged_to_no_length(const std::string& ogg) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* into = ogg_sync_buffer(&sync, static_cast<long>(ogg.size()));
  ogg.copy(into, ogg.size());
  ogg_sync_wrote(&sync, static_cast<long>(ogg.size()));
  std::vector<std::string> packets;
  std::vector<ogg_int64_t> positions;
  ogg_stream_state in;
  bool started = false;
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    if (!started) {
      ogg_stream_init(&in, ogg_page_serialno(&page));
      started = true;
    }
    ogg_stream_pagein(&in, &page);
    ogg_packet packet;
    while (ogg_stream_packetout(&in, &packet) == 1) {
      packets.emplace_back(reinterpret_cast<const char*>(packet.packet),
                           static_cast<size_t>(packet.bytes));
      positions.push_back(packet.granulepos);
    }
  }
  ogg_sync_clear(&sync);
  std::string out;
  if (!started || packets.size() < 5) {
    return out;
  }
  ogg_stream_state paged;
  ogg_stream_init(&paged, in.serialno);
  ogg_stream_clear(&in);
  const auto take = [&out](ogg_page& p) {
    out.append(reinterpret_cast<const char*>(p.header), static_cast<size_t>(p.header_len));
    out.append(reinterpret_cast<const char*>(p.body), static_cast<size_t>(p.body_len));
  };
  const size_t first_sound = 3;
  for (size_t i = 0; i < packets.size(); ++i) {
    ogg_packet packet{};
    packet.packet = reinterpret_cast<unsigned char*>(&packets[i][0]);
    packet.bytes = static_cast<long>(packets[i].size());
    packet.b_o_s = i == 0;
    packet.e_o_s = i + 1 == packets.size();
    packet.packetno = static_cast<ogg_int64_t>(i);
    packet.granulepos = i < first_sound                               ? 0
                        : i == first_sound || i + 1 == packets.size() ? positions.back()
                                                                      : -1;
    ogg_stream_packetin(&paged, &packet);
    // The headers on pages of their own, as an encoder puts them, and the first sound alone.
    const bool flush = i == 0 || i + 1 == first_sound || i == first_sound;
    while (flush ? ogg_stream_flush(&paged, &page) != 0 : ogg_stream_pageout(&paged, &page) != 0) {
      take(page);
    }
  }
  while (ogg_stream_flush(&paged, &page) != 0) {
    take(page);
  }
  ogg_stream_clear(&paged);
  return out;
}

// The stream `ogg` with its setup header (the third packet) replaced by what `change` makes of
// it, every page whole: the header pages written again as an encoder writes them, the pages of
// sound after them as they were, numbered on from the new headers and their checksums made good.
inline std::string with_setup(
    const std::string& ogg,
    const std::function<std::vector<unsigned char>(const std::vector<unsigned char>&)>& change) {
  std::vector<std::string> headers(1);
  size_t at = 0;
  long serial = 0;
  while (headers.size() <= 3 && at + 27 <= ogg.size()) {
    const auto* page = reinterpret_cast<const unsigned char*>(ogg.data() + at);
    serial = static_cast<long>(page[14] | page[15] << 8 | page[16] << 16 |
                               static_cast<unsigned long>(page[17]) << 24);
    size_t body = at + 27 + page[26];
    for (size_t s = 0; s < page[26]; ++s) {
      headers.back().append(ogg, body, page[27 + s]);
      body += page[27 + s];
      if (page[27 + s] < 255) {
        headers.emplace_back();
      }
    }
    at = body;
  }
  if (headers.size() <= 3) {
    return std::string();
  }
  const std::vector<unsigned char> setup(headers[2].begin(), headers[2].end());
  const std::vector<unsigned char> changed = change(setup);
  headers[2].assign(changed.begin(), changed.end());
  std::string out;
  const auto take = [&out](const ogg_page& p) {
    out.append(reinterpret_cast<const char*>(p.header), static_cast<size_t>(p.header_len));
    out.append(reinterpret_cast<const char*>(p.body), static_cast<size_t>(p.body_len));
  };
  ogg_stream_state paged;
  ogg_stream_init(&paged, static_cast<int>(serial));
  ogg_page page;
  for (size_t i = 0; i < 3; ++i) {
    ogg_packet packet{};
    packet.packet = reinterpret_cast<unsigned char*>(&headers[i][0]);
    packet.bytes = static_cast<long>(headers[i].size());
    packet.b_o_s = i == 0;
    packet.packetno = static_cast<ogg_int64_t>(i);
    ogg_stream_packetin(&paged, &packet);
    // The identification on a page of its own, the other two on the pages after it.
    if (i != 1) {
      while (ogg_stream_flush(&paged, &page) != 0) {
        take(page);
      }
    }
  }
  long sequence = paged.pageno;
  ogg_stream_clear(&paged);
  while (at + 27 <= ogg.size()) {
    std::string bytes = ogg.substr(at, 27 + static_cast<unsigned char>(ogg[at + 26]));
    size_t body = 0;
    for (size_t s = 0; s < static_cast<unsigned char>(ogg[at + 26]); ++s) {
      body += static_cast<unsigned char>(ogg[at + 27 + s]);
    }
    std::string rest = ogg.substr(at + bytes.size(), body);
    at += bytes.size() + body;
    for (int i = 0; i < 4; ++i) {
      bytes[18 + i] = static_cast<char>(static_cast<unsigned long>(sequence) >> (8 * i));
    }
    ++sequence;
    page.header = reinterpret_cast<unsigned char*>(&bytes[0]);
    page.header_len = static_cast<long>(bytes.size());
    page.body = reinterpret_cast<unsigned char*>(&rest[0]);
    page.body_len = static_cast<long>(rest.size());
    ogg_page_checksum_set(&page);
    out += bytes + rest;
  }
  return out;
}

// The setup header of the stream `ogg`.
inline std::vector<unsigned char> setup_in(const std::string& ogg) {
  std::vector<unsigned char> setup;
  with_setup(ogg, [&setup](const std::vector<unsigned char>& s) { return setup = s; });
  return setup;
}

// The stream `ogg` with `books` after its own codebooks, which nothing in it uses: the decoder
// builds them all the same.
inline std::string with_more_books(const std::string& ogg, const std::vector<Book>& books) {
  return with_setup(
      ogg, [&books](const std::vector<unsigned char>& setup) { return with_books(setup, books); });
}
