#pragma once

#include <png.h>

#include <string>
#include <vector>

// Reads a PNG file as a picture viewer does, into red, green, blue and coverage, and tells whether
// every pixel is fully covered: a viewer shows anything less as see-through. "" when it is;
// otherwise what is wrong.
inline std::string png_opacity_problem(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    return "cannot be read as a PNG: " + std::string(image.message);
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    return "cannot be decoded: " + std::string(image.message);
  }
  size_t see_through = 0;
  for (size_t at = 3; at < pixels.size(); at += 4) {
    see_through += pixels[at] != 255 ? 1 : 0;
  }
  if (see_through > 0) {
    return std::to_string(see_through) + " of " + std::to_string(pixels.size() / 4) +
           " pixels are not opaque";
  }
  return "";
}
