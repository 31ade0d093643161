#include "platform/sound/sound.h"

#include <cstdio>
#include <vector>

#include "platform/sound/mixer_library.h"
#include "platform/sound/sound_convert.h"
#include "platform/sound/sound_device.h"
#include "platform/sound/sound_parts.h"
#include "platform/sound/wav_sound.h"

namespace {

// By the order of Sound.
const char* const sound_files[sound_count] = {
    "data/rocket_launch.wav",       "data/gun_shot.wav",        "data/sonic_blast.wav",
    "data/enemy_rocket_launch.wav", "data/enemy_explosion.wav", "data/rocket_explosion.wav",
    "data/fighter_explosion.wav",   "data/fighter_struck.wav",  "data/menu_key.wav",
    "data/mission_complete.wav",    "data/medal.wav",
};

// An effect in the device's format; the mixer plays the samples where they lie.
struct Effect {
  std::vector<unsigned char> samples;
  Mix_Chunk* chunk = nullptr;
};

Effect effects[sound_count];
constexpr int loudest = 10;
int volume = 7;
std::function<void(Sound)>* installed_listener = nullptr;
// What has been told of the files, so that a device found again does not tell it again.
bool told[sound_count] = {};
bool missing_told = false;

// What became of an effect's file.
enum class Loaded { playable, missing, damaged, too_long };

Loaded load_effect(const char* path, Effect& effect) {
  Wav_sound sound;
  const Sound_file read = read_wav_sound(path, sound);
  if (read != Sound_file::read) {
    return read == Sound_file::missing ? Loaded::missing : Loaded::damaged;
  }
  const Conversion converted = convert_for_device(sound, sound_device_format(), effect.samples);
  if (converted != Conversion::converted) {
    return converted == Conversion::too_long ? Loaded::too_long : Loaded::damaged;
  }
  effect.chunk =
      mixer().QuickLoad_RAW(effect.samples.data(), static_cast<Uint32>(effect.samples.size()));
  return effect.chunk != nullptr ? Loaded::playable : Loaded::damaged;
}

// Every channel at the effects' volume: a channel's volume holds for whatever it plays next.
void apply_volume() {
  if (sound_device_open()) {
    mixer().Volume(-1, volume * MIX_MAX_VOLUME / loudest);
  }
}

}  // namespace

void load_effects() {
  // Missing effects are told together (a folder without them lacks them all); a damaged one, or
  // one too long to be an effect, is named, since only that file needs making again.
  bool some_missing = false;
  for (int s = 0; s < sound_count; ++s) {
    if (effects[s].chunk != nullptr) {
      continue;
    }
    const Loaded loaded = load_effect(sound_files[s], effects[s]);
    some_missing = some_missing || loaded == Loaded::missing;
    if (told[s] || loaded == Loaded::playable || loaded == Loaded::missing) {
      continue;
    }
    told[s] = true;
    if (loaded == Loaded::damaged) {
      std::fprintf(stderr,
                   "velmo: the sound effect %s is damaged; make it again with: velmo-art data\n",
                   sound_files[s]);
    } else {
      std::fprintf(stderr,
                   "velmo: the sound effect %s lasts longer than %d seconds; make it again with: "
                   "velmo-art data\n",
                   sound_files[s], most_effect_seconds);
    }
  }
  if (some_missing && !missing_told) {
    missing_told = true;
    std::fprintf(stderr,
                 "velmo: some sound effects are missing; make them again with: velmo-art data\n");
  }
}

void release_effects() {
  if (sound_device_opened()) {
    mixer().HaltChannel(-1);
  }
  for (Effect& effect : effects) {
    if (effect.chunk != nullptr) {
      mixer().FreeChunk(effect.chunk);
    }
    effect = Effect();
  }
}

void resume_effects() {
  apply_volume();
}

void forget_told_effects() {
  for (bool& t : told) {
    t = false;
  }
  missing_told = false;
}

bool sound_device_started() {
  return sound_device_open();
}

void play_sound(Sound sound) {
  if (installed_listener != nullptr && *installed_listener) {
    (*installed_listener)(sound);
  }
  Mix_Chunk* chunk = sound_device_open() ? effects[static_cast<int>(sound)].chunk : nullptr;
  if (chunk == nullptr || volume == 0) {
    return;
  }
  // With every channel busy the oldest effect makes room: the newest is what the player did.
  if (mixer().PlayChannel(-1, chunk, 0) < 0) {
    const int oldest = mixer().GroupOldest(-1);
    if (oldest >= 0) {
      mixer().PlayChannel(oldest, chunk, 0);
    }
  }
}

void set_sound_volume(int new_volume) {
  volume = new_volume < 0 ? 0 : new_volume > loudest ? loudest : new_volume;
  apply_volume();
}

void listen_to_sounds(std::function<void(Sound)>* listener) {
  installed_listener = listener;
}
