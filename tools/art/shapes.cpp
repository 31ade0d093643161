/*
 * Turns designs in their own units into numbered parts on a map: build starts a part, then poly or
 * oval converts its points through px and py and fills them with the current ink.
 */
#include "shapes.h"

#include <cmath>

int px(const Pose& pose, double x) {
  return static_cast<int>(std::lround(pose.cx + x * pose.scale));
}

int py(const Pose& pose, double y) {
  // Only y flips, so left and right stay put. With cy = 17 and scale 1, y = 11 lands on 28 nose up
  // and on 6 nose down.
  return static_cast<int>(std::lround(pose.cy + (pose.nose_down ? -y : y) * pose.scale));
}

void poly(Part_map& map, const Pose& pose, const std::vector<double>& units) {
  std::vector<int> corners;
  for (size_t k = 0; k + 1 < units.size(); k += 2) {
    corners.push_back(px(pose, units[k]));
    corners.push_back(py(pose, units[k + 1]));
  }
  polygon(map.layer(), static_cast<int>(corners.size() / 2), corners.data(), map.ink());
}

void oval(Part_map& map, const Pose& pose, double x, double y, double rx, double ry) {
  ellipsefill(map.layer(), px(pose, x), py(pose, y),
              std::max(0, static_cast<int>(std::lround(rx * pose.scale))),
              std::max(0, static_cast<int>(std::lround(ry * pose.scale))), map.ink());
}

void build(Part_map& map, const Pose& pose, const Design& design, const Livery& livery) {
  for (const Part_shape& part : design) {
    // This order must match the enumerators of Tone, whose value is the index.
    const Rgb tones[] = {livery.wing,   livery.body,   livery.dark,
                         livery.canopy, livery.accent, livery.nose};
    map.begin(tones[static_cast<int>(part.tone)], part.finish);
    if (part.oval) {
      oval(map, pose, part.points[0], part.points[1], part.points[2], part.points[3]);
    } else {
      poly(map, pose, part.points);
    }
  }
}
