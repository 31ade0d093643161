#pragma once

struct BITMAP;
struct RLE_SPRITE;

// A picture that a frame draws many times over may also be kept run-length encoded for a while:
// draw_at() then hands it to Allegro's run-length drawing, which skips the see-through runs and
// copies the solid ones whole. The pixels are the same as the masked copy's; THE BASE's ground
// patch, drawn a dozen times a frame, draws in a quarter of the time.
class Run_length_copy {
 public:
  // Keeps a run-length copy of `picture` for as long as this lives (nothing when it is nullptr).
  explicit Run_length_copy(BITMAP* picture);
  ~Run_length_copy();
  Run_length_copy(const Run_length_copy&) = delete;
  Run_length_copy& operator=(const Run_length_copy&) = delete;

 private:
  BITMAP* picture_;
  RLE_SPRITE* copy_;
};

// The run-length copy of `picture` kept now, or nullptr.
RLE_SPRITE* run_length_copy_of(BITMAP* picture);
