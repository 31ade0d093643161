#pragma once

#include <string>
#include <vector>

#include "platform/sound/sound_file.h"

// A sound as a WAV file holds it: PCM samples, 8-bit unsigned or 16-bit signed little-endian,
// mono or stereo, interleaved, whole frames only.
struct Wav_sound {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<unsigned char> samples;
};

// How many chunks a WAV file may hold up to its samples. A plain file has two (fmt and data) and
// editors add a few of their own; one that has not come to its samples after this many is no
// sound, however its chunks are laid out.
constexpr int most_wav_chunks = 64;

// Reads a WAV file of 8 or 16-bit PCM, mono or stereo, from its bytes. The header is outside
// input like any other: a file whose chunks say more than it holds, that is no such WAV, that
// holds no sample, or that takes more than most_wav_chunks to come to its samples gives false.
bool parse_wav(const std::vector<unsigned char>& bytes, Wav_sound& sound);

// The same from the file at `path`, as game_file() finds it, read in one read.
Sound_file read_wav_sound(const std::string& path, Wav_sound& sound);
