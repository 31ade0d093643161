#pragma once

#include <string>

#include "pcm.h"

// How finely the music is kept when it is written as Ogg Vorbis: Vorbis's quality from -0.1 to
// 1.0 (see the tests of the music for what it must still hold).
constexpr float music_quality = 0.4f;

// Writes the samples as an Ogg Vorbis file, mono at sample_rate, that decodes to exactly as many
// samples as it was given, so that a piece played in a loop keeps its length. The same samples
// always give the same bytes. Returns false when the file cannot be written in full.
bool write_ogg(const std::string& path, const Pcm& samples, float quality = music_quality);
