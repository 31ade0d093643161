/*
 * Accepts a name of 1 to longest_name characters, each from A to Z.
 */
#include "scores/store/player_name.h"

#include "profiles/player.h"

bool valid_player_name(const std::string& name) {
  if (name.empty() || name.size() > longest_name) {
    return false;
  }
  for (const char letter : name) {
    if (letter < 'A' || letter > 'Z') {
      return false;
    }
  }
  return true;
}
