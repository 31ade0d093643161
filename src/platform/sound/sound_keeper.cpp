#include "platform/sound/sound_keeper.h"

#include <cstdio>

#include "platform/ground/sleep.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_device.h"
#include "platform/sound/sound_parts.h"
#include "platform/sound/sound_work.h"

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

// Lets go of the device (when `let_go_first`) and opens one, on the thread of sound_work.h.
// While it works, it alone touches the mixer: the game's thread does not, since no device is
// handed over to it.
void start_worker(bool let_go_first) {
  start_sound_work([let_go_first] {
    if (let_go_first) {
      release_pieces();
      release_effects();
      close_sound_device();
    }
    const bool opened = open_sound_device(effect_channels);
    if (opened) {
      load_effects();
      load_pieces();
    }
    return opened;
  });
}

// What the worker did: a device to hand over to the game, or another look in a while.
void take_up_work(bool opened) {
  if (!opened) {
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
  drop_sound_work();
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
  if (sound_work_under_way()) {
    return;
  }
  bool opened = false;
  if (take_sound_work(opened)) {
    take_up_work(opened);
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

void set_sound_clock(int64_t (*now_us)()) {
  clock_now = now_us != nullptr ? now_us : monotonic_us;
}
