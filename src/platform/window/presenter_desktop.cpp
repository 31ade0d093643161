#include "platform/window/presenter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ground/drawing.h"
#include "platform/ground/sleep.h"
#include "platform/window/present_path.h"
#include "platform/window/video_lock.h"
#include "platform/window/window_watch.h"

namespace {

constexpr size_t picture_pixels = static_cast<size_t>(picture_width) * picture_height;

// What the game's thread and the presenting thread share, under `mutex`.
struct Shared {
  std::mutex mutex;
  std::condition_variable wake;   // something to present, or the end
  std::condition_variable shown;  // a present is done
  // Both pictures are made by the game's thread once the presenting thread has started, so that
  // it turns to the window at once: new memory is slow to touch the first time, and the game's
  // thread has time to spare while the window's pixels are made ready.
  std::vector<uint32_t> handed;
  std::vector<uint32_t> working;  // for the presenting thread to take
  // The rows changed since the presenting thread last took a picture.
  int first = picture_height;
  int last = -1;
  bool whole = true;
  bool fresh = false;    // `handed` holds a picture not yet taken
  bool waiting = false;  // a picture, or a whole present, waits
  bool quit = false;
  uint64_t handed_count = 0;
  uint64_t shown_count = 0;
  std::string path;
};

Shared* shared = nullptr;
// Made and joined by start and stop; a program that ends without stopping it (an X server gone)
// must not trip over a thread object still joinable at exit.
std::thread* thread = nullptr;
std::atomic<bool> visible{true};

void present_loop(Presenter_options options) {
  sleep_precisely();
  std::unique_ptr<Present_path> path;
  if (options.try_renderer) {
    path = renderer_path(options.window, options.vsync, options.any_renderer, video_lock());
  }
  if (path == nullptr) {
    path = window_pixels_path(options.window, video_lock());
  }
  // Where the window has no pixels of its own to write (Wayland), SDL's renderer is the only way
  // to the screen, even where it draws with the processor.
  if (path == nullptr) {
    path = renderer_path(options.window, options.vsync, true, video_lock());
  }
  if (path == nullptr) {
    path = window_pixels_path(options.window, video_lock(), true);
  }
  path->prepare(video_lock());
  std::vector<uint32_t> working;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    working.swap(shared->working);
    shared->path = path->name();
  }
  working.resize(picture_pixels, 0);
  shared->shown.notify_all();
  const int64_t period_us = 1000000 / std::max(1, options.refresh_hz);
  int64_t next_due_us = 0;
  bool whole_when_visible = false;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(shared->mutex);
      shared->wake.wait(lock, [] { return shared->quit || shared->waiting; });
      if (shared->quit) {
        break;
      }
    }
    // At most one present per refresh: whatever the game offers in between is only ever newer.
    sleep_until_us(next_due_us);
    Picture_to_show picture;
    uint64_t count = 0;
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      if (shared->quit) {
        break;
      }
      // The game writes its whole picture each time it hands one, so the buffers can change
      // places; without a new picture, the one last shown is shown again.
      if (shared->fresh) {
        std::swap(working, shared->handed);
        shared->fresh = false;
      }
      picture.pixels = working.data();
      picture.whole = shared->whole || whole_when_visible || shared->last < shared->first;
      picture.first_row = std::min(shared->first, picture_height - 1);
      picture.rows = std::max(1, shared->last - shared->first + 1);
      shared->first = picture_height;
      shared->last = -1;
      shared->whole = false;
      shared->waiting = false;
      count = shared->handed_count;
    }
    next_due_us = monotonic_us() + period_us;
    if (visible && !window_gone()) {
      path->present(picture, video_lock());
      whole_when_visible = false;
    } else {
      whole_when_visible = true;
    }
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->shown_count = std::max(shared->shown_count, count);
    }
    shared->shown.notify_all();
  }
  // The renderer belongs to this thread (its OpenGL context is current here). What a lost display
  // showed is left to the program's end: freeing it would ask the display.
  std::lock_guard<std::mutex> lock(video_lock());
  if (display_lost()) {
    static_cast<void>(path.release());
  }
  path.reset();
}

}  // namespace

void start_presenter(const Presenter_options& options) {
  stop_presenter();
  shared = new Shared;
  visible = true;
  thread = new std::thread(present_loop, options);
  std::lock_guard<std::mutex> lock(shared->mutex);
  shared->handed.assign(picture_pixels, 0);
  if (shared->path.empty()) {
    shared->working.assign(picture_pixels, 0);
  }
}

void hand_picture(const uint32_t* pixels, int first_row, int rows) {
  if (shared == nullptr) {
    return;
  }
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    std::copy(pixels, pixels + picture_pixels, shared->handed.begin());
    shared->first = std::min(shared->first, first_row);
    shared->last = std::max(shared->last, first_row + rows - 1);
    shared->fresh = true;
    shared->waiting = true;
    ++shared->handed_count;
  }
  shared->wake.notify_one();
}

void present_whole_again() {
  if (shared == nullptr) {
    return;
  }
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->whole = true;
    shared->waiting = true;
  }
  shared->wake.notify_one();
}

void set_window_visible(bool now_visible) {
  visible = now_visible;
  if (now_visible) {
    present_whole_again();
  }
}

void wait_until_presented() {
  if (shared == nullptr) {
    return;
  }
  std::unique_lock<std::mutex> lock(shared->mutex);
  shared->shown.wait(lock, [] {
    return shared->quit || (!shared->waiting && shared->shown_count >= shared->handed_count);
  });
}

std::string presenter_path() {
  if (shared == nullptr) {
    return "";
  }
  std::unique_lock<std::mutex> lock(shared->mutex);
  shared->shown.wait(lock, [] { return shared->quit || !shared->path.empty(); });
  return shared->path;
}

void stop_presenter() {
  if (shared == nullptr) {
    return;
  }
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->quit = true;
  }
  shared->wake.notify_all();
  shared->shown.notify_all();
  if (thread != nullptr) {
    thread->join();
    delete thread;
    thread = nullptr;
  }
  delete shared;
  shared = nullptr;
}
