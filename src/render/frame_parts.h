#pragma once

struct BITMAP;
class Bullet;
class Enemy;
class Rocket;
class Sonic_blast;

// What the frames of both missions draw alike.

// Every launched rocket of an array at its place, with its own picture, wherever it is.
void draw_launched_rockets(BITMAP* target, const Rocket* rockets, int count);
void draw_launched_bullets(BITMAP* target, const Bullet* bullets, int count);
// A launched sonic blast is a red wave two rows high across the whole width, at its row and the
// row above.
void draw_launched_blasts(BITMAP* target, const Sonic_blast* blasts, int count);
// Every enemy of a group that is still alive (`wrecks_too`: every enemy, destroyed or not).
void draw_enemies(BITMAP* target, const Enemy* enemies, int count, bool wrecks_too);
