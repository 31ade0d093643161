// Every input the fuzzers have kept, fed again to the readers of the game's files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/game_state.h"
#include "fuzz_entries.h"

namespace fs = std::filesystem;

namespace {

// Pairs each folder of kept inputs with the reader its files go to; the test below walks the
// table, hands over every file's bytes whole and fails for each one whose reader returns false. A
// new row needs a folder of the same name.
const struct {
  const char* corpus;
  bool (*read)(const uint8_t* data, size_t size);
} readers[] = {
    {"profile", fuzz_profile},
    {"high_scores", fuzz_high_scores},
    {"settings", fuzz_settings},
    {"preferences", fuzz_preferences},
    {"replay", fuzz_replay},
    {"ogg_vorbis", fuzz_ogg_vorbis},
    {"wav", fuzz_wav},
    {"pad_mappings", fuzz_pad_mappings},
};

TEST(Fuzz_corpus_test, EveryKeptInputIsReadSafely) {
  for (const auto& reader : readers) {
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VELMO_FUZZ_CORPUS) / reader.corpus)) {
      std::ifstream file(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
      // An empty file arrives as size 0 with a pointer that is still not null.
      EXPECT_TRUE(reader.read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
          << entry.path();
      ++inputs;
    }
    // An empty folder would otherwise pass with nothing read.
    EXPECT_GT(inputs, 0) << reader.corpus;
  }
  // Called once, after the last reader: there is no reset between one input and the next.
  reset_game_state();
}

}  // namespace
