// The sound generator, run as the build runs it: every effect the game plays is written as a WAV
// file that SDL loads, holds exactly the synthesised samples, lasts about as long as the
// catalogue says, is loud without clipping, starts at once, fades out without a click, and two
// runs write the same bytes, music included.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "../../tools/sound/music.h"
#include "../../tools/sound/sound_catalogue.h"

namespace fs = std::filesystem;

namespace {

std::string make_temp_folder() {
  std::string pattern = (fs::temp_directory_path() / "velmo-sound-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    return {};
  }
  return pattern;
}

int run_generator(const std::string& folder, const std::string& errors = "/dev/null") {
  return std::system(
      ("\"" + std::string(VELMO_ART) + "\" \"" + folder + "\" >/dev/null 2>\"" + errors + "\"")
          .c_str());
}

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t little_endian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) {
    v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return v;
}

struct Wav {
  std::string error;  // empty when the file is one the game can play
  std::vector<std::int16_t> samples;
};

// Read by hand rather than by Allegro, which accepts more than the game is meant to be given.
Wav read_wav(const std::string& bytes) {
  Wav wav;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    wav.error = "not a RIFF/WAVE file";
    return wav;
  }
  if (little_endian(bytes, 4, 4) != bytes.size() - 8) {
    wav.error = "the RIFF size is not the file's";
    return wav;
  }
  bool pcm_mono_16_bit = false;
  bool data = false;
  for (std::size_t at = 12; at + 8 <= bytes.size() && wav.error.empty();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = little_endian(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) {
      wav.error = "the " + id + " chunk runs past the end";
    } else if (id == "fmt ") {
      pcm_mono_16_bit =
          size >= 16 && little_endian(bytes, body, 2) == 1 &&
          little_endian(bytes, body + 2, 2) == 1 && little_endian(bytes, body + 4, 4) == 22050 &&
          little_endian(bytes, body + 8, 4) == 44100 && little_endian(bytes, body + 12, 2) == 2 &&
          little_endian(bytes, body + 14, 2) == 16;
    } else if (id == "data") {
      data = body + size == bytes.size() && size % 2 == 0;
      for (std::size_t s = body; s + 1 < body + size; s += 2) {
        wav.samples.push_back(static_cast<std::int16_t>(little_endian(bytes, s, 2)));
      }
    }
    at = body + size + size % 2;
  }
  if (wav.error.empty() && !pcm_mono_16_bit) {
    wav.error = "no fmt chunk of 16-bit PCM, mono, 22050 Hz";
  } else if (wav.error.empty() && !data) {
    wav.error = "no data chunk ending the file";
  }
  return wav;
}

std::string describe(const Sound_recipe& r) {
  return std::string(r.file_name) + ", " + r.what;
}

// Two runs of the generator into two fresh folders, shared by every test of the file. The second
// holds music as it was once written, as WAV, and a WAV file of someone else's.
class Sound_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (std::string& folder : folders) {
      folder = make_temp_folder();
      ASSERT_FALSE(folder.empty());
    }
    for (const char* old : {"music_base.wav", "notes.wav"}) {
      std::ofstream(second(old)) << "an old file";
    }
    for (const std::string& folder : folders) {
      ASSERT_EQ(run_generator(folder), 0);
    }
  }
  static void TearDownTestSuite() {
    for (const std::string& folder : folders) {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  }
  static fs::path first(const std::string& file) { return fs::path(folders[0]) / file; }
  static fs::path second(const std::string& file) { return fs::path(folders[1]) / file; }

  static std::string folders[2];
};

std::string Sound_test::folders[2];

// Named here, apart from the catalogue, so that a renamed recipe cannot go unnoticed.
TEST_F(Sound_test, WritesEverySoundTheGameLoadsByItsName) {
  const std::set<std::string> loaded = {
      "rocket_launch.wav",       "gun_shot.wav",        "sonic_blast.wav",
      "enemy_rocket_launch.wav", "enemy_explosion.wav", "rocket_explosion.wav",
      "fighter_explosion.wav",   "fighter_struck.wav",  "menu_key.wav",
      "mission_complete.wav",    "medal.wav",           "music_menu.ogg",
      "music_base.ogg",          "music_isles.ogg"};
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(folders[0])) {
    if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg") {
      written.insert(entry.path().filename().string());
    }
  }
  EXPECT_EQ(written, loaded);
}

TEST_F(Sound_test, EveryEffectIsAWaveOfItsRecipeAndItsLength) {
  for (const Sound_recipe& recipe : sound_catalogue) {
    SCOPED_TRACE(describe(recipe));
    const Wav wav = read_wav(bytes_of(first(recipe.file_name)));
    ASSERT_EQ(wav.error, "");
    EXPECT_TRUE(wav.samples == recipe.make());
    const double seconds = static_cast<double>(wav.samples.size()) / 22050;
    EXPECT_GE(seconds, 0.5 * recipe.seconds);
    EXPECT_LE(seconds, 1.5 * recipe.seconds);
  }
  // The gun fires every 60 ms; a longer shot would smear a burst into a roar.
  EXPECT_LT(read_wav(bytes_of(first("gun_shot.wav"))).samples.size(), 0.1 * 22050);
}

TEST_F(Sound_test, EveryEffectIsLoudUnclippedStartsAtOnceAndEndsWithoutAClick) {
  const int ten_ms = 221;
  for (const Sound_recipe& recipe : sound_catalogue) {
    SCOPED_TRACE(describe(recipe));
    const std::vector<std::int16_t> s = read_wav(bytes_of(first(recipe.file_name))).samples;
    ASSERT_GT(s.size(), 2u * ten_ms);
    auto peak = [&s](std::size_t from, std::size_t to) {
      int p = 0;
      for (std::size_t i = from; i < to; ++i) {
        p = std::max(p, std::abs(static_cast<int>(s[i])));
      }
      return p;
    };
    const int loudest = peak(0, s.size());
    EXPECT_LT(loudest, 32767);
    EXPECT_GT(loudest, 8231);                                // -12 dBFS
    EXPECT_GT(peak(0, ten_ms), 1036);                        // -30 dBFS
    EXPECT_LT(peak(s.size() - 22, s.size()), loudest / 32);  // the last millisecond
    EXPECT_LT(std::abs(s.back()), 100);
  }
}

TEST_F(Sound_test, SdlLoadsEveryEffect) {
  for (const Sound_recipe& recipe : sound_catalogue) {
    SCOPED_TRACE(describe(recipe));
    SDL_AudioSpec sdls_reading;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(first(recipe.file_name).c_str(), &sdls_reading, &samples, &length),
              nullptr);
    EXPECT_EQ(sdls_reading.format, AUDIO_S16LSB);
    EXPECT_EQ(sdls_reading.channels, 1);
    EXPECT_EQ(sdls_reading.freq, 22050);
    EXPECT_EQ(length / 2, recipe.make().size());
    SDL_FreeWAV(samples);
  }
}

TEST_F(Sound_test, TwoRunsWriteTheSameBytes) {
  std::vector<std::string> files;
  for (const Sound_recipe& recipe : sound_catalogue) {
    files.push_back(recipe.file_name);
  }
  for (const Music_recipe& recipe : music_catalogue) {
    files.push_back(recipe.file_name);
  }
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string bytes = bytes_of(first(file));
    EXPECT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes == bytes_of(second(file)));
  }
}

TEST_F(Sound_test, RemovesTheMusicOnceWrittenAsWavAndNothingElse) {
  EXPECT_FALSE(fs::exists(second("music_base.wav"))) << "a package would ship it";
  EXPECT_TRUE(fs::exists(second("music_base.ogg")));
  EXPECT_TRUE(fs::exists(second("notes.wav")));
}

TEST_F(Sound_test, NamesTheSoundItCannotWrite) {
  const std::string folder = make_temp_folder();
  ASSERT_FALSE(folder.empty());
  // A folder where the file should go makes the write fail.
  const fs::path blocked = fs::path(folder) / "data" / "medal.wav";
  fs::create_directories(blocked);
  const std::string errors = folder + "/errors.txt";
  EXPECT_NE(run_generator(folder + "/data", errors), 0);
  EXPECT_EQ(bytes_of(errors), "velmo-art: cannot write " + blocked.string() + "\n");
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
