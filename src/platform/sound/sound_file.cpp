/*
 * Measures the opened file by seeking to its end, then fills the buffer in one read; any failure
 * leaves the buffer empty.
 */
#include "platform/sound/sound_file.h"

#include <fstream>

#include "platform/files/files.h"
#include "platform/files/game_files.h"

Sound_file read_sound_file(const std::string& path, std::vector<unsigned char>& bytes) {
  bytes.clear();
  std::ifstream file = open_regular_file(game_file(path), std::ios::binary);
  if (!file.is_open()) {
    return Sound_file::missing;
  }
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  // A failed tellg() gives -1, so it is refused here too, before the resize.
  if (size <= 0 || size > most_sound_bytes) {
    return Sound_file::damaged;
  }
  file.seekg(0);
  bytes.resize(static_cast<size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
    bytes.clear();
    return Sound_file::damaged;
  }
  return Sound_file::read;
}
