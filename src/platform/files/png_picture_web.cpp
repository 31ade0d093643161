#include "platform/files/png_picture.h"

// The browser build carries no PNG encoder: a screenshot or a replay's frame there is a save that
// fails, said as any failed save is.

std::string png_bytes(BITMAP*) {
  return "";
}

std::string png_bytes_rgba(const std::vector<unsigned char>&, int, int) {
  return "";
}
