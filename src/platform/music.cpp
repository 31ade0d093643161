/*
 * Plays one looping piece at a time on a single voice, from samples that start_music loads and
 * stop_music destroys. What should be playing is kept apart from the voice, so the listener hears
 * of changes even when no sample or voice could be had. Fading and lowering ramp the voice, and
 * the next piece started clears both.
 */
#include "platform/music.h"

#include <allegro.h>

#include "platform/sound.h"
#include "platform/wav_sample.h"

namespace {

// By the order of Music, from menu on.
const char* const music_files[] = {"data/music_menu.wav", "data/music_base.wav",
                                   "data/music_isles.wav"};
constexpr int piece_count = 3;

constexpr int loudest = 10;
constexpr int fade_ms = 1000;
constexpr int lower_ms = 150;
// Under a prompt the music plays at a third of its volume.
constexpr int lowered_share = 3;

SAMPLE* pieces[piece_count] = {};
int voice = -1;
Music playing = Music::none;
bool faded = false;
bool lowered = false;
int volume = 5;
std::function<void(Music_change)>* installed_listener = nullptr;

// Sends playing as it stands, so a caller changes it before telling.
void tell(Music_change::Kind kind) {
  if (installed_listener != nullptr && *installed_listener) {
    (*installed_listener)({kind, playing});
  }
}

// The voice's volume for the player's: 0 to 255, a third of it under a prompt.
int level() {
  // At volume 5, full is 5 * 255 / 10 = 127, and a lowered voice gets 127 / 3 = 42.
  const int full = volume * 255 / loudest;
  return lowered ? full / lowered_share : full;
}

void release_voice() {
  if (voice >= 0) {
    deallocate_voice(voice);
    voice = -1;
  }
}

}  // namespace

void start_music() {
  if (!sound_device_started()) {
    return;
  }
  for (int p = 0; p < piece_count; ++p) {
    pieces[p] = load_wav_sample(music_files[p]);
    if (pieces[p] != nullptr) {
      // The effects never take the music's voice, whatever else is playing.
      pieces[p]->priority = 255;
    }
  }
}

void stop_music() {
  // The voice goes first, since it may still be playing a sample destroyed below.
  release_voice();
  for (SAMPLE*& piece : pieces) {
    if (piece != nullptr) {
      destroy_sample(piece);
      piece = nullptr;
    }
  }
  playing = Music::none;
}

void play_music(Music piece) {
  // A faded piece passes this test, so asking for it again starts it from its beginning.
  if (piece == playing && !faded) {
    return;
  }
  playing = piece;
  faded = false;
  lowered = false;
  tell(Music_change::play);
  release_voice();
  SAMPLE* sample = piece != Music::none ? pieces[static_cast<int>(piece) - 1] : nullptr;
  if (sample == nullptr) {
    return;
  }
  voice = allocate_voice(sample);
  if (voice >= 0) {
    voice_set_playmode(voice, PLAYMODE_LOOP);
    voice_set_volume(voice, level());
    voice_start(voice);
  }
}

void fade_music() {
  if (playing == Music::none || faded) {
    return;
  }
  faded = true;
  tell(Music_change::fade);
  if (voice >= 0) {
    voice_ramp_volume(voice, fade_ms, 0);
  }
}

void lower_music(bool lower) {
  // After a fade no ramp may start, or the silenced voice would be heard again.
  if (lowered == lower || playing == Music::none || faded) {
    return;
  }
  lowered = lower;
  tell(lower ? Music_change::lower : Music_change::raise);
  if (voice >= 0) {
    voice_ramp_volume(voice, lower_ms, level());
  }
}

void set_music_volume(int new_volume) {
  volume = new_volume < 0 ? 0 : new_volume > loudest ? loudest : new_volume;
  if (voice >= 0 && !faded) {
    // A ramp still running would go on moving the volume away from the one set below.
    voice_stop_volumeramp(voice);
    voice_set_volume(voice, level());
  }
}

void listen_to_music(std::function<void(Music_change)>* listener) {
  installed_listener = listener;
}
