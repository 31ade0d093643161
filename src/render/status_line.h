#pragma once

struct BITMAP;
class Fighter;

// The two lines at the foot of a mission's frame: the fighter's energy and the enemies destroyed,
// then the rockets, bullets and sonic blasts the player can still launch.
void display_fighter_info(BITMAP* target, Fighter* fighter);
