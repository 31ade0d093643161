/*
 * Keeps one program-wide table from picture to run-length copy, which keep() fills and
 * run_length_copy_of() reads. Each keeper lists the pictures it entered apart from the copies it
 * made, because several pictures may share one copy. Its destructor takes its own entries out of
 * the table and then destroys each copy once.
 */
#include "render/run_length_copies.h"

#include <allegro.h>

#include <unordered_map>

#include "base/picture_set.h"

namespace {

// Looked up for every picture draw_at() draws on the screen: hundreds a frame.
std::unordered_map<BITMAP*, RLE_SPRITE*>& copies() {
  static std::unordered_map<BITMAP*, RLE_SPRITE*> kept;
  return kept;
}

}  // namespace

Run_length_copies::~Run_length_copies() {
  for (BITMAP* picture : kept_) {
    copies().erase(picture);
  }
  for (RLE_SPRITE* copy : made_) {
    destroy_rle_sprite(copy);
  }
}

void Run_length_copies::keep(BITMAP* picture) {
  if (picture == nullptr || copies().count(picture) != 0) {
    return;
  }
  RLE_SPRITE* copy = get_rle_sprite(picture);
  if (copy != nullptr) {
    made_.push_back(copy);
    keep(picture, copy);
  }
}

void Run_length_copies::keep(BITMAP* picture, RLE_SPRITE* copy) {
  copies()[picture] = copy;
  kept_.push_back(picture);
}

void Run_length_copies::keep(const Picture_set& pictures) {
  // The copy made for each slot, by slot.
  std::vector<RLE_SPRITE*> made(static_cast<size_t>(pictures.size()), nullptr);
  for (int slot = 0; slot < pictures.size(); ++slot) {
    BITMAP* picture = pictures[slot];
    const int first = pictures.first_listing(slot);
    if (picture == nullptr || copies().count(picture) != 0) {
      continue;
    }
    // If first_listing(3) is 0, slot 3 takes made[0] and adds nothing to made_. When slot 0 was
    // kept already, made[0] is still null, so slot 3 gets a copy of its own.
    if (first != slot && made[static_cast<size_t>(first)] != nullptr) {
      made[static_cast<size_t>(slot)] = made[static_cast<size_t>(first)];
      keep(picture, made[static_cast<size_t>(slot)]);
    } else if (RLE_SPRITE* copy = get_rle_sprite(picture)) {
      made_.push_back(copy);
      made[static_cast<size_t>(slot)] = copy;
      keep(picture, copy);
    }
  }
}

RLE_SPRITE* run_length_copy_of(BITMAP* picture) {
  const auto found = copies().find(picture);
  return found != copies().end() ? found->second : nullptr;
}
