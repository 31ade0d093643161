#include "sound_catalogue.h"

#include <cstdio>

#include "wav_file.h"

bool write_sounds(const std::string& folder) {
  for (const Sound_recipe& recipe : sound_catalogue) {
    const std::string path = folder + "/" + recipe.file_name;
    if (!write_wav(path, recipe.make())) {
      std::fprintf(stderr, "velmo-art: cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}
