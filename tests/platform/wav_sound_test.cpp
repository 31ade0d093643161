/*
 * Compares read_wav_sound with SDL's loader on the .wav files in VELMO_PICTURES, then gives it
 * files that are damaged, absent, not regular or full of needless chunks. The bad files are made
 * in memory, by changing bytes of a real effect at fixed header offsets or by joining chunks into
 * a new file, and then written through a Play_folder. They are read back by relative names, so the
 * folder has to exist before the first of them is used.
 */
#include "platform/sound/wav_sound.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/play_folder.h"

namespace {

// Overwrites `length` bytes with the low bytes of `value`, lowest first, as WAV stores numbers:
// 22050 is 0x5622 and becomes 22 56 00 00 in four bytes. The string must already reach that far,
// and `length` may be 4 at most, the width of `value`.
void put(std::string& bytes, size_t at, uint32_t value, int length) {
  for (int i = 0; i < length; ++i) {
    bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
  }
}

// A file that cannot be opened gives an empty string, not an error.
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

// Four letters of name, a size of four bytes, then the body. A body of odd length gets a zero byte
// after it that the size leaves out: 3 bytes are written as size 3 and take 12 in all.
std::string chunk(const char* id, const std::string& body) {
  std::string bytes = std::string(id, 4) + std::string(4, '\0') + body;
  put(bytes, 4, static_cast<uint32_t>(body.size()), 4);
  return bytes + (body.size() % 2 != 0 ? std::string(1, '\0') : std::string());
}

// A WAV file of mono 16-bit samples at 22,050 Hz, with `junk` empty chunks in front of its format.
// Made in one string: the largest is 32 MB.
std::string wav_file(long junk, const std::string& samples) {
  // The fields in order: PCM, one channel, the rate, bytes per second (22050 * 2), bytes per
  // frame, and bits per sample.
  std::string fields(16, '\0');
  put(fields, 0, 1, 2);
  put(fields, 2, 1, 2);
  put(fields, 4, 22050, 4);
  put(fields, 8, 44100, 4);
  put(fields, 12, 2, 2);
  put(fields, 14, 16, 2);
  const std::string format = chunk("fmt ", fields);
  const std::string data = chunk("data", samples);
  const std::string empty = chunk("JUNK", "");
  std::string bytes;
  bytes.reserve(12 + static_cast<size_t>(junk) * empty.size() + format.size() + data.size());
  bytes += "RIFF";
  bytes += std::string(4, '\0');
  bytes += "WAVE";
  for (long i = 0; i < junk; ++i) {
    bytes += empty;
  }
  bytes += format;
  bytes += data;
  // Done last, when the length is known; the size leaves out the first eight bytes. Without junk
  // and with four bytes of samples the file is 12 + 24 + 12 = 48 bytes long, and 40 is written.
  put(bytes, 4, static_cast<uint32_t>(bytes.size() - 8), 4);
  return bytes;
}

TEST(Wav_sound_test, EverySoundReadsAsSdlsOwnLoaderReadsIt) {
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VELMO_PICTURES)) {
    if (entry.path().extension() != ".wav") {
      continue;
    }
    SCOPED_TRACE(entry.path().filename().string());
    Wav_sound ours;
    ASSERT_EQ(read_wav_sound(entry.path().string(), ours), Sound_file::read);
    SDL_AudioSpec sdls_reading;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(entry.path().c_str(), &sdls_reading, &samples, &length), nullptr)
        << SDL_GetError();
    EXPECT_EQ(ours.bits, static_cast<int>(SDL_AUDIO_BITSIZE(sdls_reading.format)));
    EXPECT_EQ(ours.channels, sdls_reading.channels);
    EXPECT_EQ(ours.rate, sdls_reading.freq);
    // Must stop the test on a difference, or memcmp could read past the shorter buffer.
    ASSERT_EQ(ours.samples.size(), length);
    EXPECT_EQ(std::memcmp(ours.samples.data(), samples, length), 0);
    SDL_FreeWAV(samples);
    ++compared;
  }
  // Without this, a folder with no sounds in it would pass.
  EXPECT_GE(compared, 11) << "every effect";
}

TEST(Wav_sound_test, SoundsThatAreNotWhatTheirHeaderSaysAreDamaged) {
  Play_folder folder;
  const std::string sound = read_all(std::string(VELMO_PICTURES) + "/gun_shot.wav");
  // The offsets below rest on this layout: format at 20, channels at 22, bits at 34, the data's
  // size at 40 and its samples from 44.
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
      {"not one sample",
       [](std::string b) {
         // The file is cut to its 44 bytes of header and one of data, so the size in the header is
         // true and only the sample is incomplete.
         put(b, 40, 1, 4);
         return b.substr(0, 45);
       }},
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
    Wav_sound read;
    EXPECT_EQ(read_wav_sound("damaged.wav", read), Sound_file::damaged);
    EXPECT_TRUE(read.samples.empty());
  }
  Wav_sound read;
  EXPECT_EQ(read_wav_sound("not_there.wav", read), Sound_file::missing);
  // Nothing opens this FIFO for writing, so an ordinary blocking open would wait for ever, and the
  // test would hang instead of failing.
  ASSERT_EQ(mkfifo("waiting.wav", 0600), 0);
  EXPECT_EQ(read_wav_sound("waiting.wav", read), Sound_file::missing)
      << "a FIFO would hold the start-up";
}

// Chunks the game does not know are passed over, but a file that has not come to its samples
// after a sensible number of them is no sound: walking more would only cost the start-up time.
TEST(Wav_sound_test, AFileMustComeToItsSamplesWithinASensibleNumberOfChunks) {
  Play_folder folder;
  // No byte is zero, since the string is made from a C string and would end there.
  const std::string samples = "\x01\x02\x03\x04";
  const struct {
    const char* what;
    // The format and the data count as chunks too, which is why most_wav_chunks - 2 empty ones are
    // still accepted.
    long junk;
    Sound_file read;
  } cases[] = {
      {"fmt and data", 0, Sound_file::read},
      {"as many chunks as a sound may have", most_wav_chunks - 2, Sound_file::read},
      {"one chunk more", most_wav_chunks - 1, Sound_file::damaged},
      // 32 MB of empty chunks, each of which was once a seek in the stream.
      {"four million empty chunks", 4194000, Sound_file::damaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("data/chunks.wav", wav_file(c.junk, samples));
    Wav_sound sound;
    EXPECT_EQ(read_wav_sound("data/chunks.wav", sound), c.read);
    if (c.read == Sound_file::read) {
      EXPECT_EQ(std::string(sound.samples.begin(), sound.samples.end()), samples);
    }
  }
}

}  // namespace
