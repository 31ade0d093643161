#pragma once

#include <cstdint>
#include <vector>

// The game's music is Ogg Vorbis, which the mixer decodes. Its files are outside input like any
// other: before the decoder sees one, its every page is walked and its checksum compared, so that
// what reaches the decoder is a whole stream as an encoder wrote it, of a size the game can play.

struct Ogg_vorbis_facts {
  int channels = 0;
  int rate = 0;
  int64_t frames = 0;  // the samples of each channel, as the last page counts them
};

// The longest piece of music the game takes.
constexpr int most_music_seconds = 600;

// Whether `bytes` are one Ogg stream of Vorbis, mono or stereo, from its first page to its last,
// every page whole and unaltered and its packets running on from page to page as the pages say,
// with codebooks the decoder can build (platform/vorbis_books.h), lasting at most
// most_music_seconds. Tells what it found.
bool check_ogg_vorbis(const std::vector<unsigned char>& bytes, Ogg_vorbis_facts& facts);
