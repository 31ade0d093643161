#pragma once

struct SAMPLE;

// The longest sound the game takes: some minutes of music at 44,100 Hz, far beyond its own.
constexpr long most_wav_bytes = 32L * 1024 * 1024;

// Loads a WAV file of 8 or 16-bit PCM, mono or stereo, as an Allegro sample, in one read. The
// library's own loader reads sample by sample and takes a tenth of a second for a minute of
// music, which start-up has not to spare. The header is outside input like any other: a file
// whose chunks say more than it holds, or that is no such WAV, gives nullptr.
SAMPLE* load_wav_sample(const char* path);
