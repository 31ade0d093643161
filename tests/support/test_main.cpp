#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/ground/drawing.h"

// Every test runs with Allegro started once without a display; `screen` is a memory bitmap.
int main(int argc, char** argv) {
  // Whatever desktop the tests run on, SDL opens no real window and plays no real sound.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::testing::InitGoogleTest(&argc, argv);
  if (!start_drawing()) {
    std::fprintf(stderr, "the Allegro library could not start without a display\n");
    return 1;
  }
  const int failed = RUN_ALL_TESTS();
  stop_drawing();
  return failed;
}
