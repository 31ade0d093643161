#pragma once

struct BITMAP;
class Enemy;
class Fighter;
class Rocket;

// The explosions of a frame. Besides drawing, these are the only code that advances an
// explosion: one step per drawn picture, several steps in one frame, and at the end the wreck is
// parked off the screen. A destroyed enemy is counted into `points` here, once, in the second
// frame of its explosion.

// Every destroyed enemy of a group of `count`.
void display_explosion(Enemy* enemies, BITMAP* first, BITMAP* second, BITMAP* target, int count);

// Every rocket of an array of `count` that has struck something, flying or not.
void display_small_explosion(Rocket* rockets, BITMAP* first, BITMAP* second, BITMAP* target,
                             int count);

// The destroyed fighter. Only the first picture is drawn; the second is taken as by the others.
void display_fighter_explosion(Fighter* fighter, BITMAP* first, BITMAP* second, BITMAP* target);
