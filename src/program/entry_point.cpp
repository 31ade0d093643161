/*
 * Hands the command line to velmo_main and returns its result.
 */
#include <allegro.h>

#include "program/startup.h"

int main(int argc, char** argv) {
  return velmo_main(argc, argv);
}
END_OF_MAIN()
