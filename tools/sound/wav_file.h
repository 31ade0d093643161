#pragma once

#include <string>

#include "pcm.h"

// Writes the samples as a RIFF/WAVE file of 16-bit PCM, mono, at sample_rate. Returns false when
// the file cannot be written in full.
bool write_wav(const std::string& path, const Pcm& samples);
