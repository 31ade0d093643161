/*
 * Plays one replay for the command line and turns its result into an exit status. The path is
 * either an address, fetched over HTTP, or a local file; both fill the same Replay, and a failure
 * in either leaves its reason in `why`. The replay is then flown by run_replay() on the drawing
 * library alone when headless, or between init() and deinit() in the window.
 */
#include "program/replay_command.h"

#include <allegro.h>

#include <cstdio>

#include "platform/ground/drawing.h"
#include "program/init.h"
#include "table/flight_address.h"
#include "table/table_answers.h"
#include "table/table_requests.h"
#include "ui/text.h"

namespace {

// A flight on a world table, fetched by its address (table/flight_address.h).
bool fetch_replay(const std::string& address, Replay& replay, std::string& why) {
  std::string url;
  if (!flight_replay_url(address, url, why)) {
    return false;
  }
  auto call = start_http_call("GET", url);
  const Http_answer answer = wait_for_answer(*call);
  // Status 0 means no HTTP answer came at all, so the reason is the call's own failure text and
  // there is no body to read.
  if (answer.status == 0) {
    why = answer.failure;
    return false;
  }
  if (answer.status != 200) {
    // The table's own words are cut to what can be drawn, 300 at most, before they join the
    // message; when there are none, the status stands alone.
    const std::string error = drawable_text(read_table_error(answer.body), 300);
    why =
        "the table answered " + std::to_string(answer.status) + (error.empty() ? "" : ": ") + error;
    return false;
  }
  return decode_replay(answer.body, replay, why);
}

}  // namespace

int play_replay(const std::string& path, const Replay_options& options, int scale) {
  Replay replay;
  std::string why;
  const bool read =
      web_address(path) ? fetch_replay(path, replay, why) : read_replay_file(path, replay, why);
  if (!read) {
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
  // Who started the library is noted above before start_drawing() runs, since afterwards a
  // caller's start and this one would look alike.
  if (options.headless) {
    if (!start_drawing()) {
      std::fprintf(stderr, "velmo: cannot replay %s: the library could not start\n", path.c_str());
      return 2;
    }
  } else {
    init(scale);
  }
  const Replay_result result = run_replay(replay, options);
  // A headless run whose caller had started the library takes neither branch, so the library stays
  // up for that caller.
  if (start_here) {
    stop_drawing();
  } else if (!options.headless) {
    deinit();
  }
  // The status is also the exit status: only a match goes to stdout, and whatever is neither 0 nor
  // 1 is told as a replay that could not be played.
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
