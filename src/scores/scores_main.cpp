/*
 * Reads the command line once and turns its action into an exit status: 0 for help and version, 2
 * for a wrong line, otherwise what run_serve or run_verify returns.
 */
#include "scores/scores_main.h"

#include <cstdio>

#include "scores/scores_command_line.h"
#include "scores/serve_command.h"
#include "scores/verify_command.h"

int scores_main(int argc, char** argv) {
  const Scores_command_line line = read_scores_command_line(argc, argv);
  switch (line.action) {
    case Scores_command_line::Action::help:
      std::fputs(scores_help(), stdout);
      return 0;
    case Scores_command_line::Action::version:
      std::printf("velmo-scores %s\n", VELMO_VERSION);
      return 0;
    case Scores_command_line::Action::wrong:
      std::fprintf(stderr, "velmo-scores: %s\nTry 'velmo-scores --help' for the options.\n",
                   line.error.c_str());
      return 2;
    case Scores_command_line::Action::serve:
      return run_serve(line);
    case Scores_command_line::Action::verify:
      return run_verify(line);
  }
  // Reached only by a value outside the enum; it gives the function a result on every path.
  return 2;
}
