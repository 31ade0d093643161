#include "sound_catalogue.h"

#include <cstdio>

#include "music.h"
#include "ogg_file.h"
#include "wav_file.h"

namespace {

// The music was once written as WAV files, 8 MB of them: a folder made then would keep them, and
// a package made from it would ship them.
void remove_old_music(const std::string& folder) {
  for (const char* old : {"music_menu.wav", "music_base.wav", "music_isles.wav"}) {
    std::remove((folder + "/" + old).c_str());
  }
}

}  // namespace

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
    if (!write_ogg(path, samples)) {
      std::fprintf(stderr, "velmo-art: cannot write %s\n", path.c_str());
      return false;
    }
  }
  remove_old_music(folder);
  return true;
}
