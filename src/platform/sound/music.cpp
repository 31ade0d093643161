#include "platform/sound/music.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/sound/mixer_library.h"
#include "platform/sound/music_level.h"
#include "platform/sound/ogg_vorbis.h"
#include "platform/sound/sound_device.h"
#include "platform/sound/sound_file.h"
#include "platform/sound/sound_parts.h"
#include "platform/sound/sound_work.h"

namespace {

// By the order of Music, from menu on.
const char* const music_files[] = {"data/music_menu.ogg", "data/music_base.ogg",
                                   "data/music_isles.ogg"};
constexpr int piece_count = 3;

constexpr int loudest = 10;
constexpr int fade_ms = 1000;
constexpr int lower_ms = 150;
// Under a prompt the music plays at a third of its volume.
constexpr int lowered_share = 3;

// The mixer streams a piece from its file's bytes, which stay here while it is loaded.
struct Piece {
  std::vector<unsigned char> bytes;
  Mix_Music* music = nullptr;
};

Piece pieces[piece_count];
// What has been told of the files, so that a device found again does not tell it again.
bool told[piece_count] = {};
// The piece the game asked for last, whether it plays, has faded, or waits.
Music playing = Music::none;
bool faded = false;
bool lowered = false;
// Whether `playing` waits for the piece before it to end its fade.
bool waiting = false;
int volume = 5;
std::function<void(Music_change)>* installed_listener = nullptr;

// Shared with the mixer's thread, which moves the level on after each buffer it plays.
std::mutex level_lock;
Music_level level;

void tell(Music_change::Kind kind) {
  if (installed_listener != nullptr && *installed_listener) {
    (*installed_listener)({kind, playing});
  }
}

// The mixer's volume for the player's: 0 to MIX_MAX_VOLUME, a third of it under a prompt.
int wanted_level() {
  const int full = volume * MIX_MAX_VOLUME / loudest;
  return lowered ? full / lowered_share : full;
}

// Runs on the mixer's thread after every buffer. It never waits for the game: when the game is
// setting a new level, this buffer's step is simply left out.
void SDLCALL step_level(void*, Uint8*, int length) {
  std::unique_lock<std::mutex> hold(level_lock, std::try_to_lock);
  if (!hold.owns_lock() || level.arrived()) {
    return;
  }
  level.advance(length / sound_device_format().frame_bytes);
  mixer().VolumeMusic(level.now());
}

// Sends the music towards the level it should have: at once, or over `ms`.
void move_level(int ms) {
  if (!sound_device_open()) {
    return;
  }
  const std::lock_guard<std::mutex> hold(level_lock);
  const long frames = static_cast<long>(ms) * sound_device_format().rate / 1000;
  level = {level.now(), wanted_level(), frames, 0};
  if (frames == 0) {
    mixer().VolumeMusic(level.now());
  }
}

Sound_file load_piece(const char* path, Piece& piece) {
  const Sound_file read = read_sound_file(path, piece.bytes);
  Ogg_vorbis_facts facts;
  if (read == Sound_file::read && check_ogg_vorbis(piece.bytes, facts)) {
    SDL_RWops* stream =
        SDL_RWFromConstMem(piece.bytes.data(), static_cast<int>(piece.bytes.size()));
    piece.music = stream != nullptr ? mixer().LoadMUSType_RW(stream, MUS_OGG, 1) : nullptr;
    if (piece.music != nullptr) {
      return Sound_file::read;
    }
  }
  piece.bytes.clear();
  return read == Sound_file::missing ? Sound_file::missing : Sound_file::damaged;
}

void name_piece(int p, Sound_file loaded) {
  if (told[p]) {
    return;
  }
  told[p] = true;
  std::fprintf(stderr, "velmo: the music %s is %s; make it again with: velmo-art data\n",
               music_files[p], loaded == Sound_file::missing ? "missing" : "damaged");
}

// Starts `piece` from its start, looping. A piece that loaded but cannot start (the decoder
// cannot go to its start) is named as a damaged one is, once: it is let go, and the game is
// silent where it would play.
void start_piece(Music piece) {
  const int p = static_cast<int>(piece) - 1;
  if (piece == Music::none || pieces[p].music == nullptr) {
    return;
  }
  move_level(0);
  if (mixer().PlayMusic(pieces[p].music, -1) != 0) {
    name_piece(p, Sound_file::damaged);
    mixer().FreeMusic(pieces[p].music);
    pieces[p] = Piece();
  }
}

}  // namespace

void load_pieces() {
  for (int p = 0; p < piece_count; ++p) {
    if (pieces[p].music != nullptr) {
      continue;
    }
    const Sound_file loaded = load_piece(music_files[p], pieces[p]);
    if (loaded != Sound_file::read) {
      name_piece(p, loaded);
    }
  }
}

void release_pieces() {
  if (sound_device_opened()) {
    mixer().SetPostMix(nullptr, nullptr);
    // Halted first: the mixer would hold the game until a fading piece had faded.
    mixer().HaltMusic();
  }
  for (Piece& piece : pieces) {
    if (piece.music != nullptr) {
      mixer().FreeMusic(piece.music);
    }
    piece = Piece();
  }
}

void resume_music() {
  if (!sound_device_open()) {
    return;
  }
  move_level(0);
  mixer().SetPostMix(step_level, nullptr);
  // A piece asked for before the device was open (start-up opens it once the first picture is on
  // its way, and a device may be found again at any time) starts now.
  waiting = false;
  if (!faded) {
    start_piece(playing);
  }
}

void forget_device_music() {
  waiting = false;
}

void tend_music() {
  if (waiting && sound_device_open() && mixer().PlayingMusic() == 0) {
    waiting = false;
    start_piece(playing);
  }
}

void forget_told_pieces() {
  for (bool& t : told) {
    t = false;
  }
}

void start_music() {
  if (!sound_device_open()) {
    return;
  }
  load_pieces();
  resume_music();
}

void stop_music() {
  finish_sound_work();
  release_pieces();
  playing = Music::none;
  faded = false;
  lowered = false;
  waiting = false;
}

void play_music(Music piece) {
  if (piece == playing && !faded) {
    return;
  }
  playing = piece;
  faded = false;
  lowered = false;
  tell(Music_change::play);
  if (!sound_device_open()) {
    return;
  }
  // A piece fading out (a mission left) ends its fade before the next begins, a moment later
  // and in a pass of the game's (tend_music): the mixer would hold the game until it had.
  if (mixer().FadingMusic() == MIX_FADING_OUT && mixer().PlayingMusic() != 0) {
    waiting = true;
    return;
  }
  waiting = false;
  mixer().HaltMusic();
  start_piece(piece);
}

void fade_music() {
  if (playing == Music::none || faded) {
    return;
  }
  faded = true;
  // A piece that waited never began: the one before it fades already.
  const bool began = !waiting;
  waiting = false;
  tell(Music_change::fade);
  if (began && sound_device_open() && mixer().PlayingMusic() != 0) {
    mixer().FadeOutMusic(fade_ms);
  }
}

void lower_music(bool lower) {
  if (lowered == lower || playing == Music::none || faded) {
    return;
  }
  lowered = lower;
  tell(lower ? Music_change::lower : Music_change::raise);
  move_level(lower_ms);
}

void set_music_volume(int new_volume) {
  volume = new_volume < 0 ? 0 : new_volume > loudest ? loudest : new_volume;
  if (!faded) {
    move_level(0);
  }
}

void listen_to_music(std::function<void(Music_change)>* listener) {
  installed_listener = listener;
}
