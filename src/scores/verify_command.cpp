/*
 * Prepares a verifier process and stays in run_verifier until a signal asks it to stop. The
 * handler only sets `stop_asked`, which the loop looks at between flights, so control comes back
 * here and the flights' folder is removed. The folder is made last, so the earlier failures leave
 * nothing to clean up.
 */
#include "scores/verify_command.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/files/game_files.h"
#include "scores/store/store_opening.h"
#include "scores/verify/game_pictures.h"
#include "scores/verify/verifier.h"

namespace {

volatile std::sig_atomic_t stop_asked = 0;

void ask_to_stop(int) {
  stop_asked = 1;
}

// An empty folder of this verifier's own, where each flight is flown; "" when none can be made.
std::string private_folder() {
  const char* temporary = std::getenv("TMPDIR");
  // Only an absolute TMPDIR is used; unset, empty or relative falls back to /tmp.
  std::string pattern =
      std::string(temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp") +
      "/velmo-scores-flight-XXXXXX";
  // mkdtemp writes the chosen name over the six X's in `pattern` itself.
  return mkdtemp(pattern.data()) != nullptr ? pattern : "";
}

}  // namespace

int run_verify(const Scores_command_line& line) {
  if (line.service != 0) {
    // The service's own verifier ends with it, as if asked to (its flight first).
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Checked after prctl: a service that died before that call sends no signal, but the parent
    // has changed by then.
    if (getppid() != line.service) {
      return 0;
    }
  }
  struct sigaction stop {};
  stop.sa_handler = ask_to_stop;
  sigemptyset(&stop.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    sigaction(signal, &stop, nullptr);
  }
  // A reader that closes stdout then makes the write fail instead of killing the process before
  // its folder is removed.
  std::signal(SIGPIPE, SIG_IGN);

  const std::unique_ptr<Store> store = open_store_for_command(line.store);
  if (!store) {
    return 2;
  }
  const std::string pictures = pictures_beside_program();
  if (pictures.empty()) {
    std::fprintf(stderr,
                 "velmo-scores: the game's pictures are not beside the program (its pictures/ "
                 "in a build, share/velmo installed): build the pictures target\n");
    return 2;
  }
  set_installed_files(pictures);
  const std::string folder = private_folder();
  if (folder.empty()) {
    std::fprintf(stderr, "velmo-scores: no private folder can be made for the flights\n");
    return 2;
  }
  Verifier_options options;
  options.sandbox = verifier_sandbox(folder);
  run_verifier(
      *store, options, [] { return stop_asked != 0; }, stdout);
  // With an error code, a failed removal does not throw and the status stays 0.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
