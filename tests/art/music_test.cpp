// The music: the sequencer puts every note where its bar says, a score that does not add up is
// refused, and the three pieces are written by the generator as Ogg Vorbis that decodes to what
// they render at exactly their length and passes the game's checks; as rendered and as shipped,
// they last a minute, stay under -1 dB at a steady loudness, and loop without a jump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../../tools/sound/music.h"
#include "platform/sound/ogg_vorbis.h"
#include "support/ogg_samples.h"

namespace {

// A plain triangle that starts, holds and ends its notes the same way every time.
constexpr Instrument plain = {Oscillator::triangle, 0, 0, 0, 0.003, 0, 1, 0.02, 0.5, 0, 0, 0, 0};

Piece one_part(int bpm, Bars bars, const Instrument* instrument = &plain) {
  return {"test", bpm, ticks_per_beat, 0.0, true, -17.0, {{"part", instrument, 1.0, 0.0, bars}}};
}

Pcm rendered(const Piece& piece) {
  Pcm out;
  EXPECT_EQ(render(piece, out), "");
  return out;
}

long first_sound(const Pcm& s) {
  const auto it = std::find_if(s.begin(), s.end(), [](std::int16_t x) { return x != 0; });
  return it - s.begin();
}

long last_sound(const Pcm& s) {
  const auto it = std::find_if(s.rbegin(), s.rend(), [](std::int16_t x) { return x != 0; });
  return static_cast<long>(s.rend() - it) - 1;
}

int rising_zero_crossings(const Pcm& s, long from, long to) {
  int count = 0;
  for (long i = from + 1; i < to; ++i) {
    count += s[i - 1] < 0 && s[i] >= 0;
  }
  return count;
}

struct Placed_note {
  int bpm;
  Bars bars;
  long tick;  // where the note starts
  int ticks;  // how long it is written
  double hz;
};

std::string joined(const Bars& bars) {
  std::string text;
  for (const char* bar : bars) {
    text += std::string(text.empty() ? "" : " | ") + bar;
  }
  return text;
}

void PrintTo(const Placed_note& note, std::ostream* out) {
  *out << note.bpm << " bpm: " << joined(note.bars);
}

class Sequencer_places : public ::testing::TestWithParam<Placed_note> {};

TEST_P(Sequencer_places, TheNoteOnItsSampleForItsLengthAtItsPitch) {
  const Placed_note& note = GetParam();
  const Pcm s = rendered(one_part(note.bpm, note.bars));
  const double per_tick = 22050.0 * 60 / (note.bpm * ticks_per_beat);
  ASSERT_EQ(static_cast<long>(s.size()), std::lround(note.bars.size() * 96 * per_tick));
  const long start = std::lround(note.tick * per_tick);
  ASSERT_EQ(sample_at(note.tick, note.bpm), start);
  // The attack starts from zero on the note's first sample, so the first sound is the next one.
  EXPECT_EQ(first_sound(s), start + 1);
  const long held = std::lround(std::lround(note.ticks * per_tick) * plain.gate);
  const long release = std::lround(plain.release * 22050);
  EXPECT_NEAR(last_sound(s), start + held + release, 2);
  const double cycles = note.hz * held / 22050;
  EXPECT_NEAR(rising_zero_crossings(s, start, start + held), cycles, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    OneNoteTables, Sequencer_places,
    ::testing::Values(Placed_note{120, {"r 4, A4 4, r 2"}, 24, 24, 440.0},
                      Placed_note{140, {"r 1", "r 2., r 8, C5 8"}, 180, 12, 523.25},
                      Placed_note{132, {"r 8t, E3 2, _ 4, r 8t*2"}, 8, 72, 164.81},
                      Placed_note{90, {"r 16, A5 2., r 8."}, 6, 72, 880.0}));

TEST(Sequencer, ANoteRunningPastTheEndOfALoopRingsOnAtItsStart) {
  constexpr Instrument long_release = {
      Oscillator::triangle, 0, 0, 0, 0.003, 0, 1, 0.1, 0.95, 0, 0, 0, 0};
  const Pcm s = rendered(one_part(120, {"r 2., B4 4"}, &long_release));
  // Held from 33075 for 10474 samples, then released over 2205 more: 1654 past the end.
  ASSERT_EQ(s.size(), 44100u);
  EXPECT_NE(s[0], 0);
  EXPECT_NE(s[1600], 0);
  EXPECT_EQ(s[1700], 0);
  int steepest = 0;
  for (std::size_t i = 33076; i < s.size(); ++i) {
    steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
  }
  EXPECT_LE(std::abs(s[0] - s.back()), steepest);
}

struct Bad_score {
  Bars bars;
  std::string said;
};

void PrintTo(const Bad_score& score, std::ostream* out) {
  *out << joined(score.bars);
}

class Sequencer_refuses : public ::testing::TestWithParam<Bad_score> {};

TEST_P(Sequencer_refuses, AScoreThatDoesNotAddUp) {
  Pcm out = {1, 2, 3};
  const std::string error = render(one_part(120, GetParam().bars), out);
  EXPECT_NE(error.find(GetParam().said), std::string::npos) << error;
  EXPECT_TRUE(out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bars, Sequencer_refuses,
    ::testing::Values(Bad_score{{"r 1", "C4 4, D4 4, E4 4"}, "bar 2: it lasts 72 ticks"},
                      Bad_score{{"C4 4, D4 4, E4 4, F4 4, G4 4"}, "bar 1: it lasts 120 ticks"},
                      Bad_score{{"C4 4, H4 4, E4 2"}, "\"H4\" is no note"},
                      Bad_score{{"C4+K 1"}, "\"K\" is no note"},
                      Bad_score{{"C4 3, C4 2"}, "\"C4 3\" is not a name and a length"},
                      Bad_score{{"C4 4,, C4 2."}, "not a name and a length"},
                      Bad_score{{"C4 64*4, r 2."}, "not a name and a length"},
                      Bad_score{{"C4 4*, r 2."}, "not a name and a length"},
                      Bad_score{{"r 4, _ 4, r 2"}, "a tie with no note"},
                      Bad_score{{"C#4 4, Bb4 4, E#9 2"}, "bar 1"}));

TEST(Sequencer, RefusesPartsOfDifferentLengths) {
  Piece piece = one_part(120, {"C4 1", "C4 1"});
  piece.parts.push_back({"short", &plain, 1.0, 0.0, {"C4 1"}});
  Pcm out;
  EXPECT_EQ(render(piece, out), "test, short: 1 bars, where the others have 2");
}

std::string bytes_of(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string describe(const Music_recipe& r) {
  return std::string(r.file_name) + ", " + r.what;
}

double db(double level) {
  return 20.0 * std::log10(level / 32768.0);
}

double rms(const Pcm& s, std::size_t from, std::size_t to) {
  double energy = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    energy += static_cast<double>(s[i]) * s[i];
  }
  return std::sqrt(energy / (to - from));
}

// Each piece rendered once here, and as the build's run of the generator wrote it, decoded.
class Music_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const Music_recipe& recipe : music_catalogue) {
      pieces.emplace_back();
      errors.push_back(render(recipe.score(), pieces.back()));
      shipped.push_back(ogg_samples(written(recipe)));
    }
  }
  static std::string written(const Music_recipe& recipe) {
    return std::string(VELMO_PICTURES) + "/" + recipe.file_name;
  }
  // Both sets of pieces: what the sequencer plays and what the player hears.
  static std::vector<std::pair<const char*, const std::vector<Pcm>*>> both() {
    return {{"rendered", &pieces}, {"shipped", &shipped}};
  }
  static std::vector<Pcm> pieces;
  static std::vector<Pcm> shipped;
  static std::vector<std::string> errors;
};

std::vector<Pcm> Music_test::pieces;
std::vector<Pcm> Music_test::shipped;
std::vector<std::string> Music_test::errors;

TEST_F(Music_test, TheGeneratorWritesEachPieceAsAnotherRunRendersItAtExactlyItsLength) {
  for (size_t p = 0; p < pieces.size(); ++p) {
    SCOPED_TRACE(describe(music_catalogue[p]));
    EXPECT_EQ(errors[p], "");
    const Pcm& s = pieces[p];
    const Pcm& heard = shipped[p];
    // A loop that came out longer or shorter would drift against its own bars.
    ASSERT_EQ(heard.size(), s.size());
    // Vorbis keeps what is heard rather than each sample; what it leaves out stays far under the
    // music (a wrong piece, or one shifted by a sample, would not).
    double signal = 0.0;
    double difference = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
      signal += static_cast<double>(s[i]) * s[i];
      difference += static_cast<double>(s[i] - heard[i]) * (s[i] - heard[i]);
    }
    EXPECT_GT(10.0 * std::log10(signal / difference), 20.0);
  }
}

TEST_F(Music_test, TheGamesChecksTakeEveryPieceAsItIs) {
  for (size_t p = 0; p < pieces.size(); ++p) {
    SCOPED_TRACE(describe(music_catalogue[p]));
    const std::string bytes = bytes_of(written(music_catalogue[p]));
    Ogg_vorbis_facts facts;
    ASSERT_TRUE(check_ogg_vorbis(std::vector<unsigned char>(bytes.begin(), bytes.end()), facts));
    EXPECT_EQ(facts.channels, 1);
    EXPECT_EQ(facts.rate, 22050);
    EXPECT_EQ(facts.frames, static_cast<int64_t>(pieces[p].size()));
  }
}

TEST_F(Music_test, EveryPieceLastsAMinuteUnderMinusOneDbAtASteadyLoudness) {
  const std::size_t window = 3 * 22050;
  for (const auto& set : both()) {
    for (std::size_t p = 0; p < set.second->size(); ++p) {
      SCOPED_TRACE(std::string(set.first) + ": " + describe(music_catalogue[p]));
      const Pcm& s = (*set.second)[p];
      EXPECT_GE(s.size(), 60u * 22050);
      int peak = 0;
      for (std::int16_t x : s) {
        peak = std::max(peak, std::abs(static_cast<int>(x)));
      }
      EXPECT_LE(db(peak), -1.0);
      const double whole = db(rms(s, 0, s.size()));
      EXPECT_NEAR(whole, music_rms_db, 0.5);
      // No stretch of three seconds is much louder or quieter than the piece: no part has gone
      // missing, and none drowns the others.
      for (std::size_t from = 0; from + window <= s.size(); from += window) {
        EXPECT_NEAR(db(rms(s, from, from + window)), whole, 3.0) << "at " << from / 22050 << " s";
      }
    }
  }
}

TEST_F(Music_test, EveryPieceLoopsWithoutAJump) {
  for (const auto& set : both()) {
    for (std::size_t p = 0; p < set.second->size(); ++p) {
      SCOPED_TRACE(std::string(set.first) + ": " + describe(music_catalogue[p]));
      const Pcm& s = (*set.second)[p];
      ASSERT_GT(s.size(), 2u);
      std::vector<int> steps;
      for (std::size_t i = 1; i < s.size(); ++i) {
        steps.push_back(std::abs(s[i] - s[i - 1]));
      }
      // Nine steps in ten inside the piece are at most this big.
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
      const int typical = steps[steps.size() * 9 / 10];
      EXPECT_LE(std::abs(s.front() - s.back()), typical);
    }
  }
}

}  // namespace
