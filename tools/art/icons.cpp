/*
 * Draws the jet once from the picture catalogue, then turns that one bitmap into a PNG file for
 * each icon size.
 */
#include "icons.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/icon.h"
#include "catalogue.h"
#include "platform/files/png_picture.h"
#include "platform/files/safe_file.h"

namespace {

// The caller must destroy the returned bitmap; null means no catalogue entry has this file name.
BITMAP* draw_jet() {
  for (int p = 0; p < catalogue_size; ++p) {
    if (std::strcmp(catalogue[p].file_name, "pa_fighter.bmp") == 0) {
      return catalogue[p].draw();
    }
  }
  return nullptr;
}

}  // namespace

bool write_icons(const std::string& folder) {
  BITMAP* jet = draw_jet();
  if (jet == nullptr) {
    return false;
  }
  bool written = true;
  for (int size : icon_sizes) {
    const std::string path = folder + "/velmo-" + std::to_string(size) + ".png";
    if (!replace_file(path, png_bytes_rgba(icon_of(jet, size), size, size))) {
      std::fprintf(stderr, "velmo-art: cannot write %s\n", path.c_str());
      // The loop goes on, so the remaining sizes are still tried.
      written = false;
    }
  }
  destroy_bitmap(jet);
  return written;
}
