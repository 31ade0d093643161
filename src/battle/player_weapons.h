#pragma once

struct BITMAP;
class Bullet;
class Enemy;
class Fighter;
class Rocket;
class Sonic_blast;

// The player's rockets, bullets and sonic blasts. Each weapon has one array, its whole supply for
// the mission; its length is the matching global pa_rockets_number, pa_bullets_number or
// pa_blasts_number, which is why these take the array alone.

// Arm every element: in store, not yet flown, no position.
void set_pa_rockets(Rocket* rockets, BITMAP* picture);
void set_pa_bullets(Bullet* bullets, BITMAP* picture);
void set_pa_blasts(Sonic_blast* blasts);

// Launch one munition from the fighter if it requested one in the last tick.
void check_pa_rocket(Rocket* rockets, const Fighter* fighter);
void check_pa_bullet(Bullet* bullets, const Fighter* fighter);
void check_pa_blast(Sonic_blast* blasts, const Fighter* fighter);

// One tick of flight for every launched munition.
void move_pa_rocket(Rocket* rockets);
void move_pa_bullet(Bullet* bullets);
void move_pa_blasts(Sonic_blast* blasts);

// Park every munition whose flight is over, in every call while it is.
void destroy_pa_rocket(Rocket* rockets);
void destroy_pa_bullet(Bullet* bullets);
void destroy_pa_blast(Sonic_blast* blasts);

// Strikes on one group of `count` enemies. Wrecks still take strikes; none of these counts points.
// A rocket strikes one enemy and explodes; a bullet strikes one and is parked at once; a sonic
// blast strikes every enemy in its band, in every tick.
void rocket_hit(Rocket* rockets, Enemy* enemies, int count);
void bullet_hit(Bullet* bullets, Enemy* enemies, int count);
// The bullets on `group_count` groups (the k-th of counts[k] enemies at groups[k]): what
// bullet_hit on each group in turn does.
void bullet_hit_groups(Bullet* bullets, Enemy* const* groups, const int* counts, int group_count);
void blast_hit(Sonic_blast* blasts, Enemy* enemies, int count);
