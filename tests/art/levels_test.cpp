// The effects stand clear above the music at the volumes a new player starts with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/preferences.h"
#include "platform/sound/wav_sound.h"
#include "support/ogg_samples.h"

namespace {

std::string built(const char* name) {
  return std::string(VELMO_PICTURES) + "/" + name;
}

// The loudest of `samples` as a share of full scale, at `volume` of 10: the mixer plays effects
// and music at volume x 128 / 10 of its full level.
double loudest_at(const std::vector<int16_t>& samples, int volume) {
  int peak = 0;
  for (const int16_t s : samples) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  return peak / 32768.0 * (volume * 128 / 10) / 128.0;
}

std::vector<int16_t> effect(const char* name) {
  Wav_sound sound;
  EXPECT_EQ(read_wav_sound(built(name), sound), Sound_file::read) << name;
  EXPECT_EQ(sound.bits, 16) << name;
  std::vector<int16_t> samples(sound.samples.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(sound.samples[2 * i] | sound.samples[2 * i + 1] << 8);
  }
  return samples;
}

TEST(Levels_test, EveryEffectPeaksAboveTheLoudestMusicAtTheDefaultVolumes) {
  double music = 0;
  for (const char* piece : {"music_menu.ogg", "music_base.ogg", "music_isles.ogg"}) {
    const std::vector<int16_t> heard = ogg_samples(built(piece));
    ASSERT_FALSE(heard.empty()) << piece;
    music = std::max(music, loudest_at(heard, default_preferences.music));
  }
  for (const char* name :
       {"rocket_launch.wav", "gun_shot.wav", "sonic_blast.wav", "enemy_rocket_launch.wav",
        "enemy_explosion.wav", "rocket_explosion.wav", "fighter_explosion.wav",
        "fighter_struck.wav", "menu_key.wav", "mission_complete.wav", "medal.wav"}) {
    EXPECT_GT(loudest_at(effect(name), default_preferences.volume), music) << name;
  }
}

}  // namespace
