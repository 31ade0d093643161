#include "profiles/profile_file.h"

#include <fstream>
#include <sstream>
#include <string>

#include "base/game_state.h"
#include "platform/files/files.h"
#include "platform/files/safe_file.h"

namespace {

const char* const profile_files[] = {"data/1.kro", "data/2.kro", "data/3.kro"};

}  // namespace

const char* profile_file_name(int slot) {
  return slot >= 1 && slot <= 3 ? profile_files[slot - 1] : nullptr;
}

Player load_player(const char* file_name) {
  std::ifstream file = open_regular_file(file_name);
  if (!file) {
    return Player();
  }
  return read_player(file);
}

Player read_player(std::istream& file) {
  Player player;
  std::string name;
  std::getline(file, name);
  player.set_name(name_from_file(name));

  // One holding value serves both scores: once a read fails, every later read of the file fails
  // too, and the scores keep what was last read.
  int32_t holding = 0;
  for (int index = 0; index < 2; ++index) {
    int32_t value;
    if (file >> value) {
      holding = value;
    }
    player.fill_scores(index, holding);
  }

  int32_t stored_difficulty;
  if (file >> stored_difficulty) {
    // The missions divide by the difficulty and know only 1, 2 and 3.
    difficulty = stored_difficulty >= 1 && stored_difficulty <= 3 ? stored_difficulty : 1;
  }
  return player;
}

void save_player(Player& player) {
  const char* file_name = profile_file_name(player.slot);
  if (file_name == nullptr) {
    return;
  }
  std::ostringstream text;
  text << player.return_name() << '\n'
       << player.return_scores()[0] << '\n'
       << player.return_scores()[1] << '\n'
       << difficulty;
  save_file(file_name, text.str(), "the profile");
}
