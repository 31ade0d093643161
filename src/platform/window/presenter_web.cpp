#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ground/drawing.h"
#include "platform/window/present_path.h"
#include "platform/window/presenter.h"
#include "platform/window/video_lock.h"

// In the browser the picture is presented on the game's own thread: WebGL belongs to the page's
// thread, and a present there costs an upload and a draw call, while the browser shows the canvas
// at its next refresh by itself. The game offers a picture at most once per refresh already
// (display.cpp), so each one handed is shown at once.

namespace {

constexpr size_t picture_pixels = static_cast<size_t>(picture_width) * picture_height;

struct Presenter {
  std::unique_ptr<Present_path> path;
  std::vector<uint32_t> last;  // the picture last handed, to show again whole
  bool visible = true;
  bool whole_due = true;
};

Presenter* presenter = nullptr;

void show(const uint32_t* pixels, int first_row, int rows) {
  if (!presenter->visible) {
    presenter->whole_due = true;
    return;
  }
  Picture_to_show picture;
  picture.pixels = pixels;
  picture.first_row = first_row;
  picture.rows = rows;
  picture.whole = presenter->whole_due;
  presenter->path->present(picture, video_lock());
  presenter->whole_due = false;
}

}  // namespace

void start_presenter(const Presenter_options& options) {
  stop_presenter();
  presenter = new Presenter;
  // Whatever renderer the browser gives is the way onto the canvas.
  presenter->path = renderer_path(options.window, options.vsync, true, video_lock());
  if (presenter->path == nullptr) {
    presenter->path = window_pixels_path(options.window, video_lock(), true);
  }
  presenter->path->prepare(video_lock());
  presenter->last.assign(picture_pixels, 0);
}

void hand_picture(const uint32_t* pixels, int first_row, int rows) {
  if (presenter == nullptr) {
    return;
  }
  std::copy(pixels, pixels + picture_pixels, presenter->last.begin());
  show(presenter->last.data(), first_row, rows);
}

void present_whole_again() {
  if (presenter == nullptr) {
    return;
  }
  presenter->whole_due = true;
  show(presenter->last.data(), 0, picture_height);
}

void set_window_visible(bool visible) {
  if (presenter == nullptr) {
    return;
  }
  presenter->visible = visible;
  if (visible) {
    present_whole_again();
  }
}

void wait_until_presented() {}

std::string presenter_path() {
  return presenter != nullptr ? presenter->path->name() : "";
}

void stop_presenter() {
  delete presenter;
  presenter = nullptr;
}
