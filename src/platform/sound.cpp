#include "platform/sound.h"

#include <allegro.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/wav_sample.h"

namespace {

// By the order of Sound.
const char* const sound_files[sound_count] = {
    "data/rocket_launch.wav",       "data/gun_shot.wav",        "data/sonic_blast.wav",
    "data/enemy_rocket_launch.wav", "data/enemy_explosion.wav", "data/rocket_explosion.wav",
    "data/fighter_explosion.wav",   "data/fighter_struck.wav",  "data/menu_key.wav",
    "data/mission_complete.wav",    "data/medal.wav",
};

SAMPLE* samples[sound_count] = {};
bool sound_started = false;
constexpr int loudest = 10;
int volume = 7;
std::function<void(Sound)>* installed_listener = nullptr;

// ALSA writes several lines of its own on stderr when there is no sound card; the game's one line
// says it better. Stderr is silenced while the driver starts, and only then.
int install_sound_quietly() {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY);
  if (saved >= 0 && nowhere >= 0) {
    dup2(nowhere, STDERR_FILENO);
  }
  const int result = install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
  if (saved >= 0 && nowhere >= 0) {
    dup2(saved, STDERR_FILENO);
  }
  if (nowhere >= 0) {
    close(nowhere);
  }
  if (saved >= 0) {
    close(saved);
  }
  return result;
}

}  // namespace

void start_sound() {
  // The library answers 0 even without a card; only a driver with voices can play.
  if (install_sound_quietly() != 0 || digi_driver == nullptr || digi_driver->id == DIGI_NONE ||
      digi_driver->voices <= 0) {
    remove_sound();
    std::fprintf(stderr, "velmo: no sound device could be opened; the game plays silent\n");
    return;
  }
  bool all_loaded = true;
  for (int s = 0; s < sound_count; ++s) {
    samples[s] = load_wav_sample(sound_files[s]);
    all_loaded = all_loaded && samples[s] != nullptr;
  }
  if (!all_loaded) {
    std::fprintf(stderr,
                 "velmo: some sound effects are missing; make them again with: velmo-art data\n");
  }
  sound_started = true;
}

bool sound_device_started() {
  return sound_started;
}

void play_sound(Sound sound) {
  if (installed_listener != nullptr && *installed_listener) {
    (*installed_listener)(sound);
  }
  SAMPLE* sample = sound_started ? samples[static_cast<int>(sound)] : nullptr;
  if (sample != nullptr && volume > 0) {
    play_sample(sample, volume * 255 / loudest, 128, 1000, 0);
  }
}

void set_sound_volume(int new_volume) {
  volume = new_volume < 0 ? 0 : new_volume > loudest ? loudest : new_volume;
}

void stop_sound() {
  if (!sound_started) {
    return;
  }
  for (SAMPLE*& sample : samples) {
    if (sample != nullptr) {
      stop_sample(sample);
      destroy_sample(sample);
      sample = nullptr;
    }
  }
  remove_sound();
  sound_started = false;
}

void listen_to_sounds(std::function<void(Sound)>* listener) {
  installed_listener = listener;
}
