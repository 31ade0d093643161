#pragma once

#include <allegro.h>

#include <vector>

#include "canvas.h"

// How light falls on a part, the light always coming from the top-left.
enum class Finish {
  flat,   // one colour, with a light rim on the top-left edges and a dark one bottom-right
  round,  // a cylinder along y (a fuselage, a rocket): light on the left, dark on the right
  dome,   // a bump (a canopy, a tree crown): a bright spot top-left, darker bottom-right
};

// Builds a picture from flat parts drawn one over the other, then lights them all at once. Each
// part is drawn into a map of part numbers, so the lighting knows where one part lies on
// another and where the picture ends, and each separate piece of a part (the two wings, the
// two floats) is shaded as a body of its own.
class Part_map {
 public:
  // With a `mirror_column`, whatever is drawn left of it is copied, mirrored, onto the right,
  // so symmetric designs are drawn by their left half and come out pixel-exact.
  Part_map(int w, int h, int mirror_column = -1);
  ~Part_map();
  Part_map(const Part_map&) = delete;
  Part_map& operator=(const Part_map&) = delete;

  // Starts a new part, drawn over every part before it. Until the next call, everything drawn
  // on layer() with ink() belongs to it.
  void begin(Rgb base, Finish finish = Finish::flat, double rim = 0.3);
  BITMAP* layer() const { return ids_; }
  int ink() const { return static_cast<int>(parts_.size()); }

  // Paints every part onto `target` with its top-left corner at (x, y). `sheen` darkens the
  // whole picture a little from its top-left corner to its bottom-right one.
  void paint(BITMAP* target, int x = 0, int y = 0, double sheen = 0.12);

 private:
  struct Part {
    Rgb base;
    Finish finish;
    double rim;
  };
  struct Box {
    int left, top, right, bottom;
  };
  int id_at(int x, int y) const;
  size_t at(int x, int y) const { return static_cast<size_t>(y * ids_->w + x); }
  // Mirrors the part just drawn and records the rows and pieces it covers.
  void close_part();

  BITMAP* ids_;
  int mirror_column_;
  std::vector<Part> parts_;
  bool open_ = false;
  // Per pixel, as drawn by its own part: the ends of its row and its piece.
  std::vector<int> row_left_, row_right_, piece_;
  std::vector<Box> pieces_;
};
