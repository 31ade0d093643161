#pragma once

class Fighter;

// The end of the game, called after the score check of every tick of mission 2. In the tick in
// which the fighter completes the mission it shows the Medal of Velmo over the score panel and
// waits for ENTER; shown once per mission, even when a destroyed fighter's progress stays there.
void end_game(Fighter* fighter);
