#pragma once

#include <vector>

class Picture_set;
struct BITMAP;
struct RLE_SPRITE;

// The pictures a mission draws masked, kept run-length encoded for as long as it flies: draw_at()
// hands a kept picture to Allegro's run-length drawing, which skips the see-through runs and
// copies the solid ones whole. The pixels are the masked copy's, in a fraction of the time: an
// aircraft picture is more than half see-through, and THE BASE's ground patch, drawn a dozen
// times a frame, draws in a quarter of the time.
class Run_length_copies {
 public:
  Run_length_copies() = default;
  // Gives up every copy it keeps.
  ~Run_length_copies();
  Run_length_copies(const Run_length_copies&) = delete;
  Run_length_copies& operator=(const Run_length_copies&) = delete;

  // Keeps a copy of `picture` (nothing for nullptr, or for a picture kept already).
  void keep(BITMAP* picture);
  // Every picture of a mission's set. A file listed again shares the copy of its first reading,
  // whose pixels it has: ISLES' thousand wave pictures are four files.
  void keep(const Picture_set& pictures);

 private:
  void keep(BITMAP* picture, RLE_SPRITE* copy);

  std::vector<BITMAP*> kept_;
  std::vector<RLE_SPRITE*> made_;
};

// The run-length copy of `picture` kept now, or nullptr.
RLE_SPRITE* run_length_copy_of(BITMAP* picture);
