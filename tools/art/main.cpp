// velmo-art: draws every picture of the game and writes it as a BMP file, then synthesises every
// sound effect, written as a WAV file, and plays every piece of music, written as Ogg Vorbis.
//   velmo-art DIR            writes the pictures, the sounds and the music into DIR (the game
//                            reads them from data/)
//   velmo-art --sheet FILE   writes a contact sheet of every picture, for review
//   velmo-art --icons DIR    writes the desktop's icons of the game into DIR

#include <allegro.h>

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "../sound/sound_catalogue.h"
#include "catalogue.h"
#include "contact_sheet.h"
#include "icons.h"
#include "platform/ground/drawing.h"

namespace {

int usage() {
  std::fprintf(
      stderr,
      "usage: velmo-art DIR\n       velmo-art --sheet FILE\n       velmo-art --icons DIR\n");
  return 2;
}

int write_pictures_and_sounds(const std::string& folder) {
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "velmo-art: cannot make the folder %s\n", folder.c_str());
    return 1;
  }
  for (int p = 0; p < catalogue_size; ++p) {
    BITMAP* picture = catalogue[p].draw();
    const std::string path = folder + "/" + catalogue[p].file_name;
    const int failed = save_bmp(path.c_str(), picture, nullptr);
    destroy_bitmap(picture);
    if (failed != 0) {
      std::fprintf(stderr, "velmo-art: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return write_sounds(folder) ? 0 : 1;
}

int write_sheet(const char* path) {
  if (!write_contact_sheet(path)) {
    std::fprintf(stderr, "velmo-art: cannot write %s\n", path);
    return 1;
  }
  return 0;
}

}  // namespace

static int write_icon_files(const std::string& folder) {
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "velmo-art: cannot make the folder %s\n", folder.c_str());
    return 1;
  }
  return write_icons(folder) ? 0 : 1;
}

int main(int argc, char** argv) {
  const bool sheet = argc == 3 && std::strcmp(argv[1], "--sheet") == 0;
  const bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
  if (!sheet && !icons && (argc != 2 || argv[1][0] == '-')) {
    return usage();
  }
  if (!start_drawing()) {
    std::fprintf(stderr, "velmo-art: the Allegro library could not start\n");
    return 1;
  }
  const int status = sheet   ? write_sheet(argv[2])
                     : icons ? write_icon_files(argv[2])
                             : write_pictures_and_sounds(argv[1]);
  stop_drawing();
  return status;
}
END_OF_MAIN()
