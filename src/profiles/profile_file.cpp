#include "profiles/profile_file.h"

// Placeholder until profiles are stored on disk.
Player load_player(const char*) {
  return Player();
}

void save_player(Player&) {}
