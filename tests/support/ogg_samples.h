#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <string>
#include <vector>

// The samples of a mono Ogg Vorbis file as libvorbisfile decodes them, 16 bits each; nothing when
// it cannot.
inline std::vector<int16_t> ogg_samples(const std::string& path) {
  std::vector<int16_t> samples;
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) {
    return samples;
  }
  char block[8192];
  int section = 0;
  long read = 0;
  while ((read = ov_read(&file, block, sizeof block, 0, 2, 1, &section)) > 0) {
    for (long i = 0; i + 1 < read; i += 2) {
      samples.push_back(static_cast<int16_t>(static_cast<unsigned char>(block[i]) |
                                             static_cast<unsigned char>(block[i + 1]) << 8));
    }
  }
  ov_clear(&file);
  return samples;
}
