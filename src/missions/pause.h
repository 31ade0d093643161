#pragma once

// In a namespace because the C library already has a pause() of its own, which <allegro.h>
// brings in.
namespace mission {

// The pause check at the start of every tick. Without ESC it returns 0 at once. With ESC it asks
// "PAUSED, QUIT? (Y/N)" over the last frame and holds the mission until Y (1: abandon it) or N
// (0: fly on); Y wins when both are down. Closing the window answers Y. On a pad the back button
// answers Y and the start button N.
int pause();

}  // namespace mission
