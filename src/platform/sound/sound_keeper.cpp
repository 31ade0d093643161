#include "platform/sound/sound_keeper.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "platform/ground/sleep.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_device.h"
#include "platform/sound/sound_parts.h"

namespace {

// A busy battle has shots, launches and explosions over one another: a burst of the gun alone
// keeps two or three channels, each explosion one for a second or more.
constexpr int effect_channels = 16;

int64_t (*clock_now)() = monotonic_us;

// Between start_sound() and stop_sound().
bool wanted = false;
// SDL has told of the device gone.
bool lost = false;
int64_t next_look_us = 0;

// The thread that lets go of a device and opens one. While it works, it alone touches the mixer:
// the game's thread does not, since no device is handed over to it.
std::thread worker;
bool worker_running = false;
std::atomic<bool> worker_done{false};
// The worker's; read once it has been joined.
bool worker_opened = false;
// Joined, and what it did not taken up yet.
bool worker_joined = false;

void start_worker(bool let_go_first) {
  worker_done.store(false);
  worker_running = true;
  worker = std::thread([let_go_first] {
    if (let_go_first) {
      release_pieces();
      release_effects();
      close_sound_device();
    }
    worker_opened = open_sound_device(effect_channels);
    if (worker_opened) {
      load_effects();
      load_pieces();
    }
    // SDL keeps data of its own for every thread that calls it (the text of its last error),
    // which only its own threads let go of by themselves.
    SDL_TLSCleanup();
    worker_done.store(true, std::memory_order_release);
  });
}

void join_worker() {
  worker.join();
  worker_running = false;
  worker_joined = true;
}

// What the worker did: a device to hand over to the game, or another look in a while.
void take_up_work() {
  worker_joined = false;
  if (!worker_opened) {
    next_look_us = clock_now() + sound_look_again_us;
    return;
  }
  hand_over_sound_device(true);
  resume_effects();
  resume_music();
  std::fprintf(stderr, "velmo: a sound device is there now; the game plays sound\n");
}

}  // namespace

void start_sound() {
  if (wanted) {
    return;
  }
  wanted = true;
  lost = false;
  if (!open_sound_device(effect_channels)) {
    std::fprintf(stderr,
                 "velmo: no sound device could be opened; the game plays silent until there is "
                 "one\n");
    next_look_us = clock_now() + sound_look_again_us;
    return;
  }
  load_effects();
  hand_over_sound_device(true);
  resume_effects();
}

void stop_sound() {
  finish_sound_work();
  worker_joined = false;
  hand_over_sound_device(false);
  // The music first, which plays on the device.
  release_pieces();
  release_effects();
  close_sound_device();
  wanted = false;
  lost = false;
  forget_told_effects();
  forget_told_pieces();
}

void sound_device_removed(uint32_t id) {
  // A device that was never opened is none of the game's.
  if (id != 0) {
    lost = true;
  }
}

void tend_sound() {
  if (!wanted) {
    return;
  }
  if (worker_running) {
    if (!worker_done.load(std::memory_order_acquire)) {
      return;
    }
    join_worker();
  }
  if (worker_joined) {
    take_up_work();
    return;
  }
  if (sound_device_open()) {
    if (lost) {
      lost = false;
      hand_over_sound_device(false);
      forget_device_music();
      std::fprintf(stderr,
                   "velmo: the sound device went away; the game plays silent until there is one "
                   "again\n");
      start_worker(true);
      return;
    }
    tend_music();
    return;
  }
  // Told of a device while none played: whatever it was, the next look finds what there is.
  lost = false;
  if (clock_now() >= next_look_us) {
    start_worker(false);
  }
}

void finish_sound_work() {
  if (worker_running) {
    join_worker();
  }
}

void set_sound_clock(int64_t (*now_us)()) {
  clock_now = now_us != nullptr ? now_us : monotonic_us;
}
