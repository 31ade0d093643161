#include "platform/sound/sound_convert.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

// What the mixer opens: the game's rate, 16 bits, stereo.
const Device_format device{22050, AUDIO_S16SYS, 2, 4};

// `frames` of a saw tooth, so that no two neighbours are alike.
Wav_sound sound_of(int channels, int rate, int bits, size_t frames) {
  Wav_sound sound;
  sound.channels = channels;
  sound.rate = rate;
  sound.bits = bits;
  sound.samples.resize(frames * static_cast<size_t>(channels * bits / 8));
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    sound.samples[i] = static_cast<unsigned char>(i * 7);
  }
  return sound;
}

TEST(Sound_convert_test, AnEffectLongerThanAnEffectMayBeIsRefusedBeforeItIsConverted) {
  const struct {
    const char* what;
    int channels;
    int rate;
    int bits;
    size_t frames;
    Conversion made;
  } cases[] = {
      {"two seconds at the game's rate, as the medal", 1, 22050, 16, 44541, Conversion::converted},
      {"the longest at 1,000 Hz", 1, 1000, 8, 1000 * most_effect_seconds, Conversion::converted},
      {"a frame longer", 1, 1000, 8, 1000 * most_effect_seconds + 1, Conversion::too_long},
      {"the longest at 192,000 Hz in stereo", 2, 192000, 16, 192000 * most_effect_seconds,
       Conversion::converted},
      {"a frame longer", 2, 192000, 16, 192000 * most_effect_seconds + 1, Conversion::too_long},
      // An hour and more in 4 MB, which once took 1.5 GB at the start-up.
      {"4 MB at 1,000 Hz", 1, 1000, 8, 4 * 1024 * 1024, Conversion::too_long},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> converted(1, 0);
    const Wav_sound sound = sound_of(c.channels, c.rate, c.bits, c.frames);
    EXPECT_EQ(convert_for_device(sound, device, converted), c.made);
    if (c.made != Conversion::converted) {
      EXPECT_TRUE(converted.empty());
      continue;
    }
    // As long in the device's frames as in the sound's, give or take what SDL's resampler
    // leaves at the end.
    const double frames = static_cast<double>(converted.size()) / device.frame_bytes;
    EXPECT_EQ(converted.size() % static_cast<size_t>(device.frame_bytes), 0u);
    EXPECT_NEAR(frames, static_cast<double>(c.frames) * device.rate / c.rate, 64.0);
    EXPECT_LE(converted.capacity(), converted.size() + 64) << "nothing kept beyond the effect";
  }
}

TEST(Sound_convert_test, EveryEffectOfTheGameBecomesItsSamplesOnBothSides) {
  int converted_count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VELMO_PICTURES)) {
    if (entry.path().extension() != ".wav") {
      continue;
    }
    SCOPED_TRACE(entry.path().filename().string());
    Wav_sound sound;
    ASSERT_EQ(read_wav_sound(entry.path().string(), sound), Sound_file::read);
    ASSERT_EQ(sound.rate, device.rate);
    ASSERT_EQ(sound.bits, 16);
    ASSERT_EQ(sound.channels, 1);
    // The longest, the medal's, lasts about two seconds: the limit leaves the game's own effects
    // room to grow.
    const size_t frames = sound.samples.size() / 2;
    EXPECT_LE(frames * 4, static_cast<size_t>(most_effect_seconds * sound.rate));
    std::vector<unsigned char> converted;
    ASSERT_EQ(convert_for_device(sound, device, converted), Conversion::converted);
    ASSERT_EQ(converted.size(), frames * 4);
    // SDL makes stereo of mono through floating point, which may round a sample one step off.
    const auto sample = [](const std::vector<unsigned char>& b, size_t at) {
      return static_cast<int16_t>(b[at] | b[at + 1] << 8);
    };
    for (size_t f = 0; f < frames; ++f) {
      const int wanted = sample(sound.samples, f * 2);
      ASSERT_NEAR(sample(converted, f * 4), wanted, 1) << "frame " << f;
      ASSERT_EQ(sample(converted, f * 4 + 2), sample(converted, f * 4)) << "frame " << f;
    }
    ++converted_count;
  }
  EXPECT_GE(converted_count, 11) << "every effect";
}

}  // namespace
