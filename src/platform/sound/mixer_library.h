#pragma once

#include <SDL_mixer.h>

#include <string>

// SDL_mixer is loaded when the sound device is opened, once the first picture is on its way,
// not with the program: with the codecs and sound servers it is built with, it brings some forty
// libraries whose loading took longer than the rest of the start-up to the first frame.

// The calls of SDL_mixer the game makes, by their names without the "Mix_".
#define VELMO_MIXER_CALLS(CALL) \
  CALL(AllocateChannels)        \
  CALL(CloseAudio)              \
  CALL(FadeOutMusic)            \
  CALL(FadingMusic)             \
  CALL(FreeChunk)               \
  CALL(FreeMusic)               \
  CALL(GetMusicPosition)        \
  CALL(GetMusicType)            \
  CALL(GroupOldest)             \
  CALL(HaltChannel)             \
  CALL(HaltMusic)               \
  CALL(Init)                    \
  CALL(LoadMUSType_RW)          \
  CALL(MusicDuration)           \
  CALL(OpenAudioDevice)         \
  CALL(PauseMusic)              \
  CALL(PlayChannel)             \
  CALL(PlayMusic)               \
  CALL(Playing)                 \
  CALL(PlayingMusic)            \
  CALL(QuerySpec)               \
  CALL(QuickLoad_RAW)           \
  CALL(Quit)                    \
  CALL(RegisterEffect)          \
  CALL(SetPostMix)              \
  CALL(UnregisterEffect)        \
  CALL(Volume)                  \
  CALL(VolumeMusic)

struct Mixer_calls {
#define VELMO_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
  VELMO_MIXER_CALLS(VELMO_MIXER_POINTER)
#undef VELMO_MIXER_POINTER
};

// Loads SDL_mixer, once. False, with `why`, when the library or one of its calls is missing.
bool load_mixer(std::string& why);

// The calls, for use once load_mixer() has succeeded (the sound device is open).
const Mixer_calls& mixer();
