#include "render/run_length_copies.h"

#include <allegro.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A handful at most: draw_at() looks through them for every picture it draws.
std::vector<std::pair<BITMAP*, RLE_SPRITE*>> kept;

}  // namespace

Run_length_copy::Run_length_copy(BITMAP* picture)
    : picture_(picture), copy_(picture != nullptr ? get_rle_sprite(picture) : nullptr) {
  if (copy_ != nullptr) {
    kept.emplace_back(picture_, copy_);
  }
}

Run_length_copy::~Run_length_copy() {
  if (copy_ != nullptr) {
    kept.erase(std::remove(kept.begin(), kept.end(), std::make_pair(picture_, copy_)), kept.end());
    destroy_rle_sprite(copy_);
  }
}

RLE_SPRITE* run_length_copy_of(BITMAP* picture) {
  for (const auto& [original, copy] : kept) {
    if (original == picture) {
      return copy;
    }
  }
  return nullptr;
}
