// The fuzz entries of the sound files, music and effects (see fuzz_entries.h).

#include <vorbis/vorbisfile.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_entries.h"
#include "platform/sound/ogg_vorbis.h"
#include "platform/sound/sound_convert.h"
#include "platform/sound/wav_sound.h"

namespace {

// A piece in memory, read by libvorbisfile through callbacks, as the mixer hands it the piece.
struct Piece_in_memory {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
};

size_t read_piece(void* into, size_t size, size_t count, void* source) {
  auto& piece = *static_cast<Piece_in_memory*>(source);
  const size_t wanted = size * count;
  const size_t given = wanted < piece.size - piece.at ? wanted : piece.size - piece.at;
  std::memcpy(into, piece.data + piece.at, given);
  piece.at += given;
  return size == 0 ? 0 : given / size;
}

int seek_piece(void* source, ogg_int64_t offset, int whence) {
  auto& piece = *static_cast<Piece_in_memory*>(source);
  const ogg_int64_t from = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(piece.at)
                                                : static_cast<ogg_int64_t>(piece.size);
  const ogg_int64_t to = from + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(piece.size)) {
    return -1;
  }
  piece.at = static_cast<size_t>(to);
  return 0;
}

long tell_piece(void* source) {
  return static_cast<long>(static_cast<Piece_in_memory*>(source)->at);
}

// As the mixer plays a piece: opened, sought to its start as it starts, then decoded, here
// only as far as a megabyte of samples. A piece that cannot start is let go, as the game does.
void play_piece(const uint8_t* data, size_t size) {
  Piece_in_memory piece{data, size};
  const ov_callbacks callbacks{read_piece, seek_piece, nullptr, tell_piece};
  OggVorbis_File file;
  if (ov_open_callbacks(&piece, &file, nullptr, 0, callbacks) != 0) {
    return;
  }
  if (ov_pcm_seek(&file, 0) == 0) {
    char block[4096];
    int section = 0;
    long played = 0;
    long got = 0;
    while (played < (1L << 20) &&
           (got = ov_read(&file, block, sizeof block, 0, 2, 1, &section)) > 0) {
      played += got;
    }
  }
  ov_clear(&file);
}

// The formats a sound device opens at: the mixer asks for 32-bit floats in stereo, and the
// device may give other rates and channels.
const Device_format devices[] = {
    {48000, AUDIO_F32SYS, 2, 8},
    {44100, AUDIO_F32SYS, 1, 4},
    {22050, AUDIO_S16SYS, 2, 4},
};

}  // namespace

bool fuzz_ogg_vorbis(const uint8_t* data, size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  Ogg_vorbis_facts facts;
  if (!check_ogg_vorbis(bytes, facts)) {
    return true;
  }
  play_piece(data, size);
  return (facts.channels == 1 || facts.channels == 2) && facts.rate >= 1000 &&
         facts.rate <= 192000 && facts.frames > 0 &&
         facts.frames <= static_cast<int64_t>(most_music_seconds) * facts.rate;
}

bool fuzz_wav(const uint8_t* data, size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  Wav_sound sound;
  if (!parse_wav(bytes, sound)) {
    return true;
  }
  const size_t frame_bytes = static_cast<size_t>(sound.channels * sound.bits / 8);
  if (!(sound.channels == 1 || sound.channels == 2) || !(sound.bits == 8 || sound.bits == 16) ||
      sound.rate < 1000 || sound.rate > 192000 || sound.samples.empty() ||
      sound.samples.size() % frame_bytes != 0 || sound.samples.size() > size) {
    return false;
  }
  const uint64_t frames = sound.samples.size() / frame_bytes;
  const bool too_long =
      frames > static_cast<uint64_t>(most_effect_seconds) * static_cast<uint64_t>(sound.rate);
  for (const Device_format& device : devices) {
    std::vector<unsigned char> converted;
    const Conversion made = convert_for_device(sound, device, converted);
    if ((made == Conversion::too_long) != too_long) {
      return false;
    }
    // Whole frames of the device's, and no more than the effect's length at the device's rate
    // (a frame more for the rounding of the resampler).
    const uint64_t longest =
        (frames * static_cast<uint64_t>(device.rate) / static_cast<uint64_t>(sound.rate) + 2) *
        static_cast<uint64_t>(device.frame_bytes);
    if (made == Conversion::converted &&
        (converted.empty() || converted.size() % static_cast<size_t>(device.frame_bytes) != 0 ||
         converted.size() > longest)) {
      return false;
    }
    if (made != Conversion::converted && !converted.empty()) {
      return false;
    }
  }
  return true;
}
