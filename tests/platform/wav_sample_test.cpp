/*
 * Compares load_wav_sample with Allegro's own loader on the game's sounds, then feeds it broken
 * copies of one sound and expects null for each. The broken copies are made in memory by
 * overwriting header fields at fixed offsets or by cutting the end off, and are written to a play
 * folder before loading. The last check uses a FIFO in place of a file.
 */
#include "platform/wav_sample.h"

#include <gtest/gtest.h>

#include <allegro.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/play_folder.h"

namespace {

// Writes the lowest length bytes of value, least significant first, as WAV headers store numbers:
// 0x7fffffff in 4 bytes becomes ff ff ff 7f. The string must already reach to at + length.
void put(std::string& bytes, size_t at, uint32_t value, int length) {
  for (int i = 0; i < length; ++i) {
    bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
  }
}

// A file that cannot be opened gives an empty string.
std::string read_all(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::string bytes;
  char chunk[65536];
  size_t n = 0;
  while (file != nullptr && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.append(chunk, n);
  }
  if (file != nullptr) {
    std::fclose(file);
  }
  return bytes;
}

TEST(Wav_sample_test, EverySoundLoadsAsAllegrosOwnLoaderReadsIt) {
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VELMO_PICTURES)) {
    if (entry.path().extension() != ".wav") {
      continue;
    }
    SCOPED_TRACE(entry.path().filename().string());
    SAMPLE* ours = load_wav_sample(entry.path().c_str());
    SAMPLE* allegros = load_sample(entry.path().c_str());
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(allegros, nullptr);
    EXPECT_EQ(ours->bits, allegros->bits);
    EXPECT_EQ(ours->stereo, allegros->stereo);
    EXPECT_EQ(ours->freq, allegros->freq);
    // Must hold before the comparison below, which reads ours->len samples from both buffers. The
    // length counts samples, so it is multiplied by the bytes in each, 2 for 16 bits.
    ASSERT_EQ(ours->len, allegros->len);
    EXPECT_EQ(std::memcmp(ours->data, allegros->data, ours->len * (ours->bits / 8)), 0);
    destroy_sample(ours);
    destroy_sample(allegros);
    ++compared;
  }
  // Keeps the test from passing on a folder in which no sound was found.
  EXPECT_GE(compared, 14) << "every effect and every piece of music";
}

TEST(Wav_sample_test, SoundsThatAreNotWhatTheirHeaderSaysAreRefused) {
  Play_folder folder;
  const std::string sound = read_all(std::string(VELMO_PICTURES) + "/gun_shot.wav");
  // The offsets used below hold only for this layout: format tag at 20, channels at 22, bits at
  // 34, length of the data at 40.
  ASSERT_EQ(sound.compare(36, 4, "data"), 0) << "a plain header: fmt, then data";
  const struct {
    const char* what;
    std::string (*damage)(std::string);
  } cases[] = {
      {"data longer than the file",
       [](std::string b) {
         put(b, 40, 0x7fffffff, 4);
         return b;
       }},
      {"data of 4 GB",
       [](std::string b) {
         // Taken as a signed 32-bit number this is -1, which would pass a plain check for being
         // too long.
         put(b, 40, 0xffffffff, 4);
         return b;
       }},
      {"cut short", [](std::string b) { return b.substr(0, b.size() - 100); }},
      {"no channels",
       [](std::string b) {
         put(b, 22, 0, 2);
         return b;
       }},
      {"24 bits",
       [](std::string b) {
         put(b, 34, 24, 2);
         return b;
       }},
      {"compressed",
       [](std::string b) {
         put(b, 20, 2, 2);
         return b;
       }},
      {"no data", [](std::string b) { return b.substr(0, 36); }},
      {"not a WAV",
       [](std::string b) {
         b[8] = 'X';
         return b;
       }},
      {"empty", [](std::string) { return std::string(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("damaged.wav", c.damage(sound));
    EXPECT_EQ(load_wav_sample("damaged.wav"), nullptr);
  }
  // Opening a FIFO for reading normally waits until somebody writes to it, so a loader that simply
  // opened it would hang here.
  ASSERT_EQ(mkfifo("waiting.wav", 0600), 0);
  EXPECT_EQ(load_wav_sample("waiting.wav"), nullptr) << "a FIFO would hold the start-up";
}

}  // namespace
