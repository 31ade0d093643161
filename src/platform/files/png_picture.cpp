/*
 * Makes PNG files in memory with libpng's simplified API. png_bytes unpacks a bitmap into packed
 * RGB, png_bytes_rgba takes ready pixels, and both pass them to encode, which answers a failure
 * with an empty string.
 */
#include "platform/files/png_picture.h"

#include <allegro.h>
#include <png.h>

namespace {

std::string encode(const std::vector<unsigned char>& pixels, int width, int height,
                   png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  // The first call only measures.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return "";
  }
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return "";
  }
  // The second call sets size to the bytes really written, so any spare room is cut off.
  bytes.resize(size);
  return bytes;
}

}  // namespace

std::string png_bytes(BITMAP* picture) {
  const int depth = bitmap_color_depth(picture);
  std::vector<unsigned char> rgb(static_cast<size_t>(picture->w) * picture->h * 3);
  size_t at = 0;
  for (int y = 0; y < picture->h; ++y) {
    for (int x = 0; x < picture->w; ++x) {
      const int colour = getpixel(picture, x, y);
      // The pixel value is in the bitmap's own colour depth, so that depth must be used to split
      // it.
      rgb[at++] = static_cast<unsigned char>(getr_depth(depth, colour));
      rgb[at++] = static_cast<unsigned char>(getg_depth(depth, colour));
      rgb[at++] = static_cast<unsigned char>(getb_depth(depth, colour));
    }
  }
  return encode(rgb, picture->w, picture->h, PNG_FORMAT_RGB);
}

std::string png_bytes_rgba(const std::vector<unsigned char>& rgba, int width, int height) {
  // encode passes on no buffer length, so a short buffer would be read past its end: 2 x 2 needs
  // 16 bytes.
  if (rgba.size() != static_cast<size_t>(width) * height * 4) {
    return "";
  }
  return encode(rgba, width, height, PNG_FORMAT_RGBA);
}
