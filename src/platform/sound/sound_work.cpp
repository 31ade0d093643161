#include "platform/sound/sound_work.h"

#include <SDL.h>

#include <atomic>
#include <thread>
#include <utility>

namespace {

std::thread worker;
bool worker_running = false;
std::atomic<bool> worker_done{false};
// The worker's; read once it has been joined.
bool worker_opened = false;
// Joined, and what it did not taken up yet.
bool worker_joined = false;

void join_worker() {
  worker.join();
  worker_running = false;
  worker_joined = true;
}

}  // namespace

void start_sound_work(std::function<bool()> work) {
  worker_done.store(false);
  worker_running = true;
  worker = std::thread([work = std::move(work)] {
    worker_opened = work();
    // SDL keeps data of its own for every thread that calls it (the text of its last error),
    // which only its own threads let go of by themselves.
    SDL_TLSCleanup();
    worker_done.store(true, std::memory_order_release);
  });
}

bool sound_work_under_way() {
  return worker_running && !worker_done.load(std::memory_order_acquire);
}

void finish_sound_work() {
  if (worker_running) {
    join_worker();
  }
}

bool take_sound_work(bool& opened) {
  finish_sound_work();
  if (!worker_joined) {
    return false;
  }
  worker_joined = false;
  opened = worker_opened;
  return true;
}

void drop_sound_work() {
  finish_sound_work();
  worker_joined = false;
}
