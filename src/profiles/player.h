#pragma once

#include <cstdint>
#include <string>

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
  // operation that computes it; `overall` is stale between two calls.
  int return_overall_p() {
    overall = scores[0] + scores[1];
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
