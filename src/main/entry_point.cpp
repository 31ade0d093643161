/*
 * Starts the game through velmo_main, whose result becomes the exit status.
 */
#include <allegro.h>

#include "main/startup.h"

int main() {
  return velmo_main();
}
END_OF_MAIN()
