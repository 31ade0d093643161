#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Allegro's BMP loader believes what a file's header says: a damaged width or height makes it
// allocate gigabytes, loop for minutes or write past its buffers. So every picture's header is
// looked at first, and a picture whose header fails is damaged, like a missing one.

// The largest picture the game takes, each way: twice the screen. Its own pictures are at most
// the screen's 640 x 480.
constexpr int largest_picture_width = 1280;
constexpr int largest_picture_height = 960;

// Whether `path` is a regular file holding a BMP header that Allegro's loader can be given: a
// known header and pixel format, a size within the largest picture, and (uncompressed) all the
// pixel data that the header promises.
bool bmp_header_sound(const std::string& path);

// What a sound header says about the pixels that follow it.
struct Bmp_layout {
  uint32_t pixels_at;  // where the pixel rows begin in the file
  uint32_t info_size;  // 12 for OS/2, 40 or more for Windows
  int32_t width;
  int32_t height;  // rows, stored bottom row first
  uint32_t bits;   // a pixel's bits
  uint32_t compression;
};

// The bytes of `path` read in one go, up to the end of the pixels its header promises, when that
// header is sound as bmp_header_sound() judges it; nothing (false) otherwise. The loader is then
// given these bytes, the ones judged, not the file read a second time.
bool read_sound_bmp(const std::string& path, std::vector<unsigned char>& bytes, Bmp_layout& layout);
