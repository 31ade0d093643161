#include "sound_catalogue.h"

#include <cstdio>

#include "music.h"
#include "wav_file.h"

bool write_sounds(const std::string& folder) {
  for (const Sound_recipe& recipe : sound_catalogue) {
    const std::string path = folder + "/" + recipe.file_name;
    if (!write_wav(path, recipe.make())) {
      std::fprintf(stderr, "velmo-art: cannot write %s\n", path.c_str());
      return false;
    }
  }
  for (const Music_recipe& recipe : music_catalogue) {
    const std::string path = folder + "/" + recipe.file_name;
    Pcm samples;
    const std::string error = render(recipe.score(), samples);
    if (!error.empty()) {
      std::fprintf(stderr, "velmo-art: the score of %s is wrong: %s\n", path.c_str(),
                   error.c_str());
      return false;
    }
    if (!write_wav(path, samples)) {
      std::fprintf(stderr, "velmo-art: cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}
