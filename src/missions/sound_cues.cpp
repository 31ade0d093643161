#include "missions/sound_cues.h"

#include "base/game_state.h"
#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munitions.h"
#include "platform/sound/sound.h"

namespace {

// Nothing goes back to where it was: a launched munition stays launched, an explosion once begun
// keeps its phase above 0. So a count that grew is something new.
template <typename Munition>
int launched(const Munition* munitions, int count) {
  int launched = 0;
  for (int i = 0; i < count; ++i) {
    launched += munitions[i].return_status() == 1 ? 1 : 0;
  }
  return launched;
}

// A rocket array's launched rockets and begun explosions, counted in one pass over it.
struct Rocket_counts {
  int launched = 0;
  int exploding = 0;
};

Rocket_counts rockets_counted(const Rocket* rockets, int count) {
  Rocket_counts counts;
  for (int i = 0; i < count; ++i) {
    counts.launched += rockets[i].return_status() == 1 ? 1 : 0;
    counts.exploding += rockets[i].return_hit() && rockets[i].return_explosion_phase() > 0 ? 1 : 0;
  }
  return counts;
}

}  // namespace

Sound_cues::Sound_cues(const Battle& battle) : last_(count(battle)) {}

Sound_cues::Counts Sound_cues::count(const Battle& battle) {
  Counts counts;
  const Rocket_counts player_rockets = rockets_counted(battle.rockets, pa_rockets_number);
  counts.player_rockets = player_rockets.launched;
  counts.bullets = launched(battle.bullets, pa_bullets_number);
  counts.blasts = launched(battle.blasts, pa_blasts_number);
  counts.rocket_explosions = player_rockets.exploding;
  for (const Rocket_pool& pool : battle.pools) {
    const Rocket_counts enemy_rockets = rockets_counted(pool.rockets, pool.count);
    counts.enemy_rockets += enemy_rockets.launched;
    counts.rocket_explosions += enemy_rockets.exploding;
  }
  for (const Enemy_group& group : battle.groups) {
    for (int i = 0; i < group.count; ++i) {
      counts.enemy_explosions += group.enemies[i].return_explosion_phase() > 0 ? 1 : 0;
    }
  }
  counts.fighter_exploding = battle.fighter->return_explosion_phase() > 0;
  counts.energy = battle.fighter->return_health();
  return counts;
}

void Sound_cues::after_tick(const Battle& battle) {
  const Counts now = count(battle);
  // One effect of a kind per tick is enough: several at once only sound louder.
  const struct {
    bool happened;
    Sound sound;
  } cues[] = {
      {now.player_rockets > last_.player_rockets, Sound::rocket_launch},
      {now.bullets > last_.bullets, Sound::gun_shot},
      {now.blasts > last_.blasts, Sound::sonic_blast},
      {now.enemy_rockets > last_.enemy_rockets, Sound::enemy_rocket_launch},
      {now.enemy_explosions > last_.enemy_explosions, Sound::enemy_explosion},
      {now.rocket_explosions > last_.rocket_explosions, Sound::rocket_explosion},
      {now.fighter_exploding && !last_.fighter_exploding, Sound::fighter_explosion},
      {now.energy < last_.energy, Sound::fighter_struck},
  };
  for (const auto& cue : cues) {
    if (cue.happened) {
      play_sound(cue.sound);
    }
  }
  // Without this step the same launch would count as new, and sound again, in every later tick.
  last_ = now;
}
