/*
 * Works out what a completed mission is worth and shows it to the player. The score screen is
 * called on every tick but returns at once unless its latch reports completion; then it computes
 * the score, stores it if it is a new best, and draws the panel straight onto the screen. It
 * blocks until ENTER, so the battle stands still meanwhile.
 */
#include "missions/mission_score.h"

#include <allegro.h>

#include "base/game_state.h"
#include "battle/completion.h"
#include "battle/fighter.h"
#include "platform/seam.h"
#include "platform/sound/music.h"
#include "platform/sound/sound.h"
#include "platform/wait_for_key.h"
#include "ui/prompt_box.h"
#include "ui/text.h"

namespace {

constexpr int32_t points_per_enemy = 100;
constexpr int32_t points_per_energy = 20;
// By difficulty 1, 2 and 3.
constexpr int32_t difficulty_bonuses[] = {1000, 2000, 5000};

// The labels are padded so that the four numbers stand in one column.
constexpr int label_width = 25;

}  // namespace

// The difficulty must be 1 to 3, as it indexes the bonus table less one. With 12 enemies,
// difficulty 2 and 50 energy, the total is 1200 + 2000 + 1000 = 4200.
Mission_score mission_score(int32_t enemies_destroyed, int32_t difficulty_level, int32_t energy) {
  Mission_score score{};
  score.enemies = enemies_destroyed * points_per_enemy;
  score.difficulty_bonus = difficulty_bonuses[difficulty_level - 1];
  score.energy_bonus = energy * points_per_energy;
  score.total = score.enemies + score.difficulty_bonus + score.energy_bonus;
  return score;
}

void end_lev_stats(Player& player, Fighter* fighter, int level) {
  // Static, so the latch keeps its state between ticks and also from one mission to the next.
  static Completion_latch latch;
  if (!latch.completes_now(*fighter)) {
    return;
  }

  play_sound(Sound::mission_complete);
  fade_music();
  draw_prompt_box(screen, 100, 100, 540, 380);
  const Mission_score score = mission_score(points, played_difficulty(), fighter->return_health());
  // An equal score leaves the stored one as it is.
  if (score.total > player.return_scores()[level]) {
    player.fill_scores(level, score.total);
  }

  const struct {
    int y;
    const char* label;
    int32_t value;
  } lines[] = {
      {160, "Enemies destroyed:", score.enemies},
      {180, "Difficulty bonus:", score.difficulty_bonus},
      {200, "Energy bonus:", score.energy_bonus},
      {220, "Total:", score.total},
  };
  print_text(screen, 150, 140, white(), "MISSION SUCCESSFUL");
  for (const auto& line : lines) {
    // The star takes its width from label_width and the minus pads on the right, so "Total:" gets
    // 19 spaces before its number.
    print_text(screen, 120, line.y, white(), "%-*s%d", label_width, line.label, line.value);
  }
  print_text(screen, 120, 240, white(), "PRESS ENTER TO CONTINUE");
  // The pauses keep a key pressed during the flight, or the ENTER that closes the panel, from
  // counting twice.
  seam_rest(500);
  wait_for_key(KEY_ENTER);
  seam_rest(500);
}
