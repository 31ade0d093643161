/*
 * Hands the command line to scores_main and exits with its result.
 */
#include "scores/scores_main.h"

int main(int argc, char** argv) {
  return scores_main(argc, argv);
}
