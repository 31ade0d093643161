#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

// The longest name the name entry takes.
constexpr size_t longest_name = 13;

// A name as read from a file: without the line end and blanks that an editor may leave behind
// it (a "BOB\r" would never meet its "BOB" in the high-score table), and no longer than the name
// entry allows.
inline std::string name_from_file(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
    text.pop_back();
  }
  if (text.size() > longest_name) {
    text.resize(longest_name);
  }
  return text;
}

// A player profile, and also one entry of the high-score table (of which only the name and
// `overall`, the entry's points, are used). A plain value: copying copies every field.
class Player {
 public:
  Player() = default;

  // scores[index] = value; callers pass 0 (mission 1) or 1 (mission 2).
  void fill_scores(int index, int value) { scores[index] = value; }
  // The three scores; callers read elements 0 and 1.
  const int32_t* return_scores() const { return scores; }
  std::string return_name() const { return name; }
  void set_name(std::string new_name) { name = std::move(new_name); }
  int return_overall() const { return overall; }
  void set_overall(int value) { overall = value; }
  // The player's total for the high-score table: the best of each mission added up. The only
  // operation that computes it; `overall` is stale between two calls. Scores from a file can be
  // any numbers, so the sum is taken wide and held within what a total can be.
  int return_overall_p() {
    const int64_t total = int64_t{scores[0]} + int64_t{scores[1]};
    overall = static_cast<int32_t>(
        std::min<int64_t>(std::max<int64_t>(total, std::numeric_limits<int32_t>::min()),
                          std::numeric_limits<int32_t>::max()));
    return overall;
  }

 private:
  int32_t overall = 0;
  int32_t scores[3] = {0, 0, 0};
  std::string name;

 public:
  // Profile 1, 2 or 3: chooses the file data/1.kro, 2.kro or 3.kro. Table entries leave it 0.
  int32_t slot = 0;
};
