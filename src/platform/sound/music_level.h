#pragma once

// The music's volume on its way from one level to another. The mixer moves it on by the frames
// it has just played, so the music glides down under a prompt and back up after it on the
// mixer's own clock, without a thread of the game's.
struct Music_level {
  int from = 0;
  int to = 0;
  long frames = 0;  // how long the way is
  long done = 0;    // how far along it the music is

  int now() const {
    return done >= frames ? to : from + static_cast<int>((to - from) * done / frames);
  }
  bool arrived() const { return done >= frames; }
  void advance(long played) { done = played >= frames - done ? frames : done + played; }
};
