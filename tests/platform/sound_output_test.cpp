// What really comes out of the mixer, written to a file by SDL's disk driver: the music at its
// loudness, an effect at its own, which ends in silence, and the loudest moment the game can
// make, under -1 dB.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../../tools/sound/music.h"
#include "platform/sound/limiter.h"
#include "platform/sound/mixer_library.h"
#include "platform/sound/music.h"
#include "platform/sound/sound.h"
#include "platform/sound/wav_sound.h"
#include "support/play_folder.h"
#include "support/test_audio.h"

namespace {

class Sound_output_test : public ::testing::Test {
 protected:
  Sound_output_test() { link_game_sounds(); }
  ~Sound_output_test() override {
    set_sound_volume(7);
    set_music_volume(5);
  }

  // What the mixer played from the first sound on, for `seconds`, in stereo frames of floating
  // point samples (full scale at 1).
  std::vector<float> record(void (*play)(), double seconds) {
    {
      const Audio_driver driver("disk", Audio_driver::at_full_speed(folder.path() + "/out.raw"));
      start_sound();
      start_music();
      EXPECT_TRUE(sound_device_started());
      int channels = 0;
      Uint16 format = 0;
      mixer().QuerySpec(&rate, &format, &channels);
      EXPECT_EQ(format, AUDIO_F32SYS);
      EXPECT_EQ(channels, 2);
      Mixer_watch watch;
      play();
      EXPECT_TRUE(watch.let_play(seconds + 0.5));
      watch.stop();
      stop_music();
      stop_sound();
    }
    const std::string bytes = folder.read("out.raw");
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy(bytes.begin(), bytes.begin() + static_cast<long>(samples.size() * sizeof(float)),
              reinterpret_cast<char*>(samples.data()));
    const auto first = std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0; });
    const size_t from = static_cast<size_t>(first - samples.begin()) & ~size_t{1};
    const size_t wanted = static_cast<size_t>(seconds * rate) * 2;
    EXPECT_GE(samples.size() - from, wanted) << "the mixer played on that long";
    return std::vector<float>(
        samples.begin() + static_cast<long>(from),
        samples.begin() + static_cast<long>(std::min(from + wanted, samples.size())));
  }

  Play_folder folder;
  int rate = 0;
};

double decibels(double share) {
  return 20.0 * std::log10(share);
}

double rms(const std::vector<float>& s, size_t from, size_t to) {
  double energy = 0.0;
  for (size_t i = from; i < to; ++i) {
    energy += static_cast<double>(s[i]) * s[i];
  }
  return std::sqrt(energy / static_cast<double>(to - from));
}

double peak(const std::vector<float>& s, size_t from, size_t to) {
  double loudest = 0.0;
  for (size_t i = from; i < to; ++i) {
    loudest = std::max(loudest, static_cast<double>(std::fabs(s[i])));
  }
  return loudest;
}

TEST_F(Sound_output_test, TheMusicComesOutAtItsLoudnessAndVolumeOnBothSides) {
  set_music_volume(5);
  const std::vector<float> out = record([] { play_music(Music::base); }, 6.0);
  ASSERT_FALSE(out.empty());
  // Mixed to music_rms_db and played at half the mixer's volume.
  EXPECT_NEAR(decibels(rms(out, 0, out.size())), music_rms_db + decibels(0.5), 1.5);
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    ASSERT_EQ(out[i], out[i + 1]) << "a mono piece, the same on both sides, at frame " << i / 2;
  }
}

TEST_F(Sound_output_test, AnEffectComesOutAtItsVolumeAndEndsInSilence) {
  set_sound_volume(7);
  const std::vector<float> out = record([] { play_sound(Sound::sonic_blast); }, 1.5);
  ASSERT_FALSE(out.empty());
  Wav_sound blast;
  ASSERT_EQ(read_wav_sound("data/sonic_blast.wav", blast), Sound_file::read);
  const size_t length =
      blast.samples.size() / 2 * static_cast<size_t>(rate) / static_cast<size_t>(blast.rate) * 2;
  double file_peak = 0;
  for (size_t i = 0; i + 1 < blast.samples.size(); i += 2) {
    file_peak = std::max(
        file_peak,
        std::abs(static_cast<int16_t>(blast.samples[i] | blast.samples[i + 1] << 8)) / 32768.0);
  }
  const double level = (7 * MIX_MAX_VOLUME / 10) / static_cast<double>(MIX_MAX_VOLUME);
  EXPECT_NEAR(peak(out, 0, length), file_peak * level, file_peak * 0.05);
  EXPECT_GT(rms(out, 0, length), 0.01);
  EXPECT_EQ(peak(out, length + 2048, out.size()), 0) << "nothing after the effect";
}

// The loudest moment the game can make: both volumes at the top, the music playing, and every
// effect at once and again before the first have ended, until all sixteen channels are busy.
// Each of them peaks a few dB under full scale; added up they pass it several times over, and the
// limiter brings the sum under -1 dB.
TEST_F(Sound_output_test, TheLoudestMomentStaysUnderMinusOneDecibelAndNeverClips) {
  set_sound_volume(10);
  set_music_volume(10);
  const std::vector<float> out = record(
      [] {
        play_music(Music::isles);
        for (int round = 0; round < 2; ++round) {
          for (int s = 0; s < sound_count; ++s) {
            play_sound(static_cast<Sound>(s));
          }
        }
      },
      2.5);
  ASSERT_FALSE(out.empty());
  const double loudest = peak(out, 0, out.size());
  EXPECT_LE(loudest, limiter_ceiling);
  EXPECT_LE(20.0 * std::log10(loudest), -1.0);
  EXPECT_GT(loudest, 0.85) << "the sum reached the ceiling: the moment is as loud as any";
  EXPECT_EQ(std::count_if(out.begin(), out.end(), [](float s) { return std::fabs(s) >= 1.0f; }), 0)
      << "samples at full scale";
}

}  // namespace
