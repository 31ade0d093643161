#pragma once

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sound/mixer_library.h"

// Running the game's sound on SDL's drivers for tests: every test runs on the dummy driver, which
// plays in real time into nothing; one that must hear what comes out, or see a second of music
// go by, takes the disk driver with no delay, on which the mixer's thread runs as fast as it can.

// Links the game's effects and music, as the build made them, into data/ of the working folder
// (a Play_folder).
inline void link_game_sounds() {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(VELMO_PICTURES)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".wav" || extension == ".ogg") {
      fs::create_symlink(entry.path(), fs::path("data") / entry.path().filename());
    }
  }
}

// Points SDL's audio at another driver, with its settings, while it lives.
class Audio_driver {
 public:
  Audio_driver(const std::string& driver,
               std::vector<std::pair<std::string, std::string>> settings = {})
      : settings_(std::move(settings)) {
    settings_.emplace_back("SDL_AUDIODRIVER", driver);
    for (const auto& setting : settings_) {
      setenv(setting.first.c_str(), setting.second.c_str(), 1);
    }
    // The disk driver warns on SDL's log that it is no real device, which the tests know.
    SDL_LogGetOutputFunction(&log_, &log_data_);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  }
  ~Audio_driver() {
    SDL_LogSetOutputFunction(log_, log_data_);
    for (const auto& setting : settings_) {
      unsetenv(setting.first.c_str());
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  Audio_driver(const Audio_driver&) = delete;
  Audio_driver& operator=(const Audio_driver&) = delete;

  // The disk driver with no delay: the mixer runs ahead of real time, writing into `file`.
  static std::vector<std::pair<std::string, std::string>> at_full_speed(
      const std::string& file = "/dev/null") {
    return {{"SDL_DISKAUDIOFILE", file}, {"SDL_DISKAUDIODELAY", "0"}};
  }

 private:
  std::vector<std::pair<std::string, std::string>> settings_;
  SDL_LogOutputFunction log_ = nullptr;
  void* log_data_ = nullptr;
};

// The id SDL gave the device the mixer plays on (0: none plays), as SDL's events name it.
inline SDL_AudioDeviceID playing_device() {
  for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
      return id;
    }
  }
  return 0;
}

// Sends SDL's own event of an audio device gone, as SDL does when a sound server goes away or a
// card is unplugged: by default the output device the mixer plays on.
inline bool remove_audio_device(SDL_AudioDeviceID which = playing_device(), bool capture = false) {
  SDL_Event event{};
  event.adevice.type = SDL_AUDIODEVICEREMOVED;
  event.adevice.which = which;
  event.adevice.iscapture = capture ? 1 : 0;
  return SDL_PushEvent(&event) == 1;
}

// Waits, without sleeping, for the mixer's thread to bring about `done`; false after some seconds.
inline bool mixer_brings_about(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) {
      return false;
    }
    std::this_thread::yield();
  }
  return true;
}

// Watches every buffer the mixer plays, on its thread: how many frames have gone out, each new
// volume of the music with the frame it came in at, and where the music faded and ended. What
// it notes is the mixer's own time, however far the mixer's thread runs ahead of the test's.
// Watches from its making until stop(), which must come before the device closes.
class Mixer_watch {
 public:
  struct Step {
    long frame;
    int volume;
  };

  Mixer_watch() {
    int rate = 0;
    Uint16 format = 0;
    mixer().QuerySpec(&rate, &format, &channels_);
    frame_bytes_ = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    rate_ = rate;
    mixer().RegisterEffect(MIX_CHANNEL_POST, &Mixer_watch::look, nullptr, this);
  }
  ~Mixer_watch() { stop(); }
  Mixer_watch(const Mixer_watch&) = delete;
  Mixer_watch& operator=(const Mixer_watch&) = delete;

  void stop() {
    if (watching_) {
      mixer().UnregisterEffect(MIX_CHANNEL_POST, &Mixer_watch::look);
      watching_ = false;
    }
  }

  long frames() const { return frames_.load(); }
  int rate() const { return rate_; }
  // Waits for `seconds` more of the mixer's output.
  bool let_play(double seconds) {
    const long until = frames() + static_cast<long>(seconds * rate_);
    return mixer_brings_about([this, until] { return frames() >= until; });
  }
  // The music's volumes, in the order the buffers had them (read once the watch has stopped or
  // the music's volume has settled).
  std::vector<Step> volumes() const {
    return std::vector<Step>(steps_, steps_ + std::min<size_t>(step_count_.load(), step_room));
  }
  // Where the music's fade began, and where the music ended (-1: not seen).
  long fade_began() const { return fade_began_.load(); }
  long music_ended() const { return music_ended_.load(); }
  // Where the music began to play again after it had ended (-1: not seen).
  long music_began_again() const { return music_began_again_.load(); }
  // The loudest sample played since the last time this was asked, as a share of full scale.
  double loudest_since_asked() { return loudest_.exchange(0.0); }

 private:
  static constexpr size_t step_room = 4096;

  // The mixer plays floating-point samples, full scale at 1.
  static double loudest_of(const void* stream, int length) {
    const auto* samples = static_cast<const float*>(stream);
    float peak = 0.0f;
    for (size_t i = 0; i < static_cast<size_t>(length) / sizeof(float); ++i) {
      peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
  }

  static void look(int, void* stream, int length, void* self) {
    auto* watch = static_cast<Mixer_watch*>(self);
    const long frames = length / watch->frame_bytes_;
    const int volume = mixer().VolumeMusic(-1);
    const size_t count = watch->step_count_.load();
    if (count < step_room && (count == 0 || watch->steps_[count - 1].volume != volume)) {
      watch->steps_[count] = {watch->frames_.load(), volume};
      watch->step_count_.store(count + 1);
    }
    const double peak = loudest_of(stream, length);
    if (peak > watch->loudest_.load()) {
      watch->loudest_.store(peak);
    }
    const bool playing = mixer().PlayingMusic() != 0;
    if (mixer().FadingMusic() == MIX_FADING_OUT && watch->fade_began_.load() < 0) {
      watch->fade_began_.store(watch->frames_.load());
    }
    if (watch->was_playing_ && !playing && watch->music_ended_.load() < 0) {
      watch->music_ended_.store(watch->frames_.load());
    }
    if (!watch->was_playing_ && playing && watch->music_ended_.load() >= 0 &&
        watch->music_began_again_.load() < 0) {
      watch->music_began_again_.store(watch->frames_.load());
    }
    watch->was_playing_ = playing;
    watch->frames_.fetch_add(frames);
  }

  int channels_ = 0;
  int frame_bytes_ = 4;
  int rate_ = 0;
  bool watching_ = true;
  std::atomic<long> frames_{0};
  std::atomic<size_t> step_count_{0};
  Step steps_[step_room] = {};
  std::atomic<double> loudest_{0.0};
  std::atomic<long> fade_began_{-1};
  std::atomic<long> music_ended_{-1};
  std::atomic<long> music_began_again_{-1};
  bool was_playing_ = false;  // the mixer's thread's own
};
