#include "platform/window/enlarge.h"

#include <cstring>

namespace {

const uint32_t* source_row(const uint32_t* source, int source_pitch, int y) {
  return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(source) +
                                           static_cast<size_t>(y) * source_pitch);
}

// One row of the picture widened `scale` times; the loop for each scale is unrolled by the
// compiler, which the memory the enlarged picture fills is bound by anyway.
template <int scale>
void widen(const uint32_t* from, int width, uint32_t* to) {
  for (int x = 0; x < width; ++x) {
    for (int k = 0; k < scale; ++k) {
      to[x * scale + k] = from[x];
    }
  }
}

void widen_any(const uint32_t* from, int width, int scale, uint32_t* to) {
  switch (scale) {
    case 1:
      std::memcpy(to, from, static_cast<size_t>(width) * 4);
      break;
    case 2:
      widen<2>(from, width, to);
      break;
    case 3:
      widen<3>(from, width, to);
      break;
    case 4:
      widen<4>(from, width, to);
      break;
    default:
      for (int x = 0; x < width; ++x) {
        for (int k = 0; k < scale; ++k) {
          to[x * scale + k] = from[x];
        }
      }
      break;
  }
}

}  // namespace

void enlarge_rows(const uint32_t* source, int source_pitch, int width, int first, int rows,
                  int scale, uint8_t* target, int target_pitch) {
  const size_t row_bytes = static_cast<size_t>(width) * scale * 4;
  for (int y = first; y < first + rows; ++y) {
    uint8_t* top = target + static_cast<size_t>(y) * scale * target_pitch;
    widen_any(source_row(source, source_pitch, y), width, scale, reinterpret_cast<uint32_t*>(top));
    // The other rows of the square are copies of the first.
    for (int k = 1; k < scale; ++k) {
      std::memcpy(top + static_cast<size_t>(k) * target_pitch, top, row_bytes);
    }
  }
}
