#pragma once

#include <string>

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
