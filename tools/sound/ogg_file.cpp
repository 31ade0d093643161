#include "ogg_file.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The encoder's state, released whatever happens.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  bool analysing = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (analysing) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

void append(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Takes every packet the encoder has ready into the stream, and every full page into `out`.
void drain(Encoder& e, std::vector<unsigned char>& out) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
      ogg_stream_packetin(&e.stream, &packet);
      while (ogg_stream_pageout(&e.stream, &page) != 0) {
        append(out, page);
      }
    }
  }
}

bool encode(const Pcm& samples, float quality, std::vector<unsigned char>& out) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, 1, sample_rate, quality) != 0) {
    return false;
  }
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  // One stream per file, always numbered the same, so that a run writes the bytes of the last.
  ogg_stream_init(&e.stream, 0x76656c6d);
  e.analysing = true;

  ogg_packet identification;
  ogg_packet comments;
  ogg_packet codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &identification);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  // The audio starts on a page of its own, as decoders expect.
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page) != 0) {
    append(out, page);
  }

  constexpr size_t block = 1024;
  for (size_t at = 0; at < samples.size(); at += block) {
    const size_t count = std::min(block, samples.size() - at);
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
      buffer[0][i] = samples[at + i] / 32768.0f;
    }
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
    drain(e, out);
  }
  // The end of the stream: its last page says how many samples there are, so the decoder drops
  // the padding of the last block.
  vorbis_analysis_wrote(&e.dsp, 0);
  drain(e, out);
  while (ogg_stream_flush(&e.stream, &page) != 0) {
    append(out, page);
  }
  return true;
}

}  // namespace

bool write_ogg(const std::string& path, const Pcm& samples, float quality) {
  std::vector<unsigned char> bytes;
  if (!encode(samples, quality, bytes)) {
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}
