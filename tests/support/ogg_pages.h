#pragma once

#include <ogg/ogg.h>

#include <string>
#include <vector>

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
