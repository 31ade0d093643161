#include "program/replay_command.h"

#include <allegro.h>

#include <cstdio>

#include "platform/ground/drawing.h"
#include "program/startup.h"

int play_replay(const std::string& path, const Replay_options& options, int scale) {
  Replay replay;
  std::string why;
  if (!read_replay_file(path, replay, why)) {
    std::fprintf(stderr, "velmo: cannot replay %s: %s\n", path.c_str(), why.c_str());
    return 2;
  }
  // Told before anything is flown, not after a whole flight has written nothing.
  if (!options.frames.empty()) {
    const std::string problem = frames_folder_problem(options.frames);
    if (!problem.empty()) {
      std::fprintf(stderr, "velmo: cannot replay %s: %s\n", path.c_str(), problem.c_str());
      return 2;
    }
  }
  // Started here, stopped here; a caller that started it keeps it.
  const bool start_here = options.headless && !drawing_started();
  if (options.headless) {
    if (!start_drawing()) {
      std::fprintf(stderr, "velmo: cannot replay %s: the library could not start\n", path.c_str());
      return 2;
    }
  } else {
    init(scale);
  }
  const Replay_result result = run_replay(replay, options);
  if (start_here) {
    stop_drawing();
  } else if (!options.headless) {
    deinit();
  }
  switch (result.status) {
    case 0:
      std::printf("replay %s: %s\n", path.c_str(), result.message.c_str());
      break;
    case 1:
      std::fprintf(stderr, "velmo: replay %s does not match, %s\n", path.c_str(),
                   result.message.c_str());
      break;
    default:
      std::fprintf(stderr, "velmo: cannot replay %s: %s\n", path.c_str(), result.message.c_str());
      break;
  }
  return result.status;
}
