#pragma once

#include <vector>

#include "palettes.h"
#include "part_map.h"

// Where a shape drawn in its own units lands in a picture: unit (0, 0) at (cx, cy). Aircraft are
// designed nose up; enemies are drawn with `nose_down`, which turns the design upside down
// before the light is applied, so they are lit from the top-left like everything else.
struct Pose {
  double cx, cy;
  double scale = 1.0;
  bool nose_down = false;
};

// Which colour of a livery a part takes.
enum class Tone { wing, body, dark, canopy, accent, nose };

// One part of a design: a polygon of x, y pairs in units, or an oval {x, y, rx, ry}.
struct Part_shape {
  Tone tone;
  Finish finish;
  std::vector<double> points;
  bool oval = false;
};
using Design = std::vector<Part_shape>;

// Draws the parts in order into `map`, each as its own part.
void build(Part_map& map, const Pose& pose, const Design& design, const Livery& livery);
// A polygon or oval on the current part of `map`.
void poly(Part_map& map, const Pose& pose, const std::vector<double>& units);
void oval(Part_map& map, const Pose& pose, double x, double y, double rx, double ry);
// A point in units, in picture pixels.
int px(const Pose& pose, double x);
int py(const Pose& pose, double y);
