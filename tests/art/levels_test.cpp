// The effects stand clear above the music at the volumes a new player starts with.

#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/preferences.h"
#include "platform/wav_sample.h"

namespace {

// The loudest sample of a sound file, as a share of full scale, at `volume` of 10 (the game
// plays a sound at volume x 255 / 10 of the voice's range).
double loudest_at(const char* name, int volume) {
  SAMPLE* sample = load_wav_sample((std::string(VELMO_PICTURES) + "/" + name).c_str());
  EXPECT_NE(sample, nullptr) << name;
  if (sample == nullptr) {
    return 0;
  }
  int peak = 0;
  const auto* values = static_cast<const uint16_t*>(sample->data);
  for (unsigned long i = 0; i < sample->len; ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(values[i]) - 0x8000));
  }
  destroy_sample(sample);
  return peak / 32768.0 * (volume * 255 / 10) / 255.0;
}

TEST(Levels_test, EveryEffectPeaksAboveTheLoudestMusicAtTheDefaultVolumes) {
  double music = 0;
  for (const char* piece : {"music_menu.wav", "music_base.wav", "music_isles.wav"}) {
    music = std::max(music, loudest_at(piece, default_preferences.music));
  }
  for (const char* effect :
       {"rocket_launch.wav", "gun_shot.wav", "sonic_blast.wav", "enemy_rocket_launch.wav",
        "enemy_explosion.wav", "rocket_explosion.wav", "fighter_explosion.wav",
        "fighter_struck.wav", "menu_key.wav", "mission_complete.wav", "medal.wav"}) {
    EXPECT_GT(loudest_at(effect, default_preferences.volume), music) << effect;
  }
}

}  // namespace
