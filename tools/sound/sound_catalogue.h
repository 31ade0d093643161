#pragma once

#include <string>

#include "explosions.h"
#include "jingles.h"
#include "pcm.h"
#include "weapons.h"

// Every sound the game plays, by the file name it loads it from, with what it is, about how
// long it lasts and the recipe that makes it. The recipes live in headers so the tests can
// walk this very table.
struct Sound_recipe {
  const char* file_name;
  const char* what;
  double seconds;
  Pcm (*make)();
};

inline constexpr Sound_recipe sound_catalogue[] = {
    {"rocket_launch.wav", "the player's rocket leaving", 0.35, rocket_launch},
    {"gun_shot.wav", "one shot of the machine gun", 0.08, gun_shot},
    {"sonic_blast.wav", "the sonic blast", 0.6, sonic_blast},
    {"enemy_rocket_launch.wav", "an enemy rocket launched", 0.3, enemy_rocket_launch},
    {"enemy_explosion.wav", "an enemy aircraft exploding", 0.9, enemy_explosion},
    {"rocket_explosion.wav", "a rocket exploding", 0.45, rocket_explosion},
    {"fighter_explosion.wav", "the player's fighter exploding", 1.6, fighter_explosion},
    {"fighter_struck.wav", "a rocket striking the player's fighter", 0.4, fighter_struck},
    {"menu_key.wav", "a key pressed in a menu", 0.06, menu_key},
    {"mission_complete.wav", "a mission completed", 1.2, mission_complete},
    {"medal.wav", "the medal awarded", 2.0, medal},
};

// Writes every sound of the catalogue into the folder, which must exist, as WAV files, and the
// music (music.h) as Ogg Vorbis. On a failed write, says which file on stderr and returns false.
bool write_sounds(const std::string& folder);
