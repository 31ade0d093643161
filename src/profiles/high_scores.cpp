#include "profiles/high_scores.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/files/files.h"
#include "platform/files/safe_file.h"

void load_best(Player* best) {
  std::ifstream file = open_regular_file(high_scores_file);
  read_best(file, best);
}

void read_best(std::istream& file, Player* best) {
  // One holding name and one holding number serve all five entries; once a read fails, the
  // rest of the file fails too and the later entries repeat the last values read.
  std::string holding_name;
  int32_t holding_points = 0;
  for (int i = 0; i < high_score_entries; ++i) {
    std::string word;
    if (file >> word) {
      holding_name = name_from_file(word);
    }
    best[i].set_name(holding_name);
    int32_t points_read;
    if (file >> points_read) {
      holding_points = points_read;
    }
    best[i].set_overall(holding_points);
  }
}

std::string one_word_name(const std::string& name) {
  if (name.empty()) {
    return "---";
  }
  std::string word = name;
  for (char& c : word) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      c = '_';
    }
  }
  return word;
}

void write_best(const Player* best) {
  std::ostringstream text;
  for (int i = 0; i < high_score_entries; ++i) {
    text << one_word_name(best[i].return_name()) << '\n' << best[i].return_overall() << '\n';
  }
  save_file(high_scores_file, text.str(), "the high-score table");
}

void update_best(Player* best, Player& current) {
  const int total = current.return_overall_p();
  // The table holds names as its file does, so a name is looked for in that form.
  const std::string name = one_word_name(current.return_name());
  Player before[high_score_entries];
  for (int i = 0; i < high_score_entries; ++i) {
    before[i] = best[i];
  }
  for (int i = 0; i < high_score_entries; ++i) {
    if (best[i].return_name() == name && total <= best[i].return_overall()) {
      break;  // the player already stands here or higher with as much
    }
    if (total > best[i].return_overall()) {
      best[i].set_name(name);
      best[i].set_overall(total);
      for (int j = i; j < high_score_entries - 1; ++j) {
        best[j + 1] = before[j];
      }
      break;
    }
  }
  write_best(best);
}
