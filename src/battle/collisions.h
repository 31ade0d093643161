#pragma once

class Bullet;
class Enemy;
class Fighter;
class Rocket;
class Sonic_blast;

// The player's three munition arrays (their lengths are the globals pa_rockets_number,
// pa_bullets_number and pa_blasts_number) against one enemy rocket pool of `count` rockets: a
// rocket or bullet that meets an enemy rocket vanishes and the enemy rocket explodes; a sonic
// blast makes every enemy rocket in its band explode and sweeps on.
void weapon_collisions(Rocket* player_rockets, Rocket* enemy_rockets, Bullet* bullets,
                       Sonic_blast* blasts, int count);

// One enemy group of `count` aircraft ramming the fighter: both sides lose 200 in every tick they
// overlap, wrecks and a destroyed fighter included.
void vehicles_collisions(Enemy* enemies, Fighter* fighter, int count);
