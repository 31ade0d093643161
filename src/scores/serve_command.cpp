/*
 * Runs the service from its start to its end. The store, the pictures, the site and the port are
 * settled first, so each early return comes before the verifiers or the waiting thread exist.
 * After that the main thread stays in http.listen(), while the waiting thread sleeps until an
 * ending signal and then stops the server. The main thread does the winding up.
 */
#include "scores/serve_command.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

#include "scores/http/service.h"
#include "scores/http/site.h"
#include "scores/program_place.h"
#include "scores/store/store_opening.h"
#include "scores/verifier_pool.h"
#include "scores/verify/game_pictures.h"

namespace {

// One a core this process may run on, but one for the service itself; at least one.
int default_verifiers() {
  // Affinity counts the cores this process is bound to: held to 4 of 16, it gets 3 verifiers. If
  // hardware_concurrency() has to stand in and gives 0, the result is still 1.
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const int count = sched_getaffinity(0, sizeof cores, &cores) == 0
                        ? CPU_COUNT(&cores)
                        : static_cast<int>(std::thread::hardware_concurrency());
  return std::max(1, count - 1);
}

std::string address_for_people(const std::string& host, int port) {
  const bool v6 = host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
}

}  // namespace

int run_serve(const Scores_command_line& line) {
  // Before any thread: every thread of the service then leaves these to the one that waits
  // for them. A reader gone mid-answer is an error of that answer, not the service's end.
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    sigaddset(&ending, signal);
  }
  // A blocked signal stays pending, so one that arrives during the start is kept for sigwait
  // below.
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  const std::unique_ptr<Store> store = open_store_for_command(line.store);
  if (!store) {
    return 2;
  }
  const int verifiers = line.verifiers >= 0 ? line.verifiers : default_verifiers();
  // With 0 verifiers nothing is flown here, so the pictures are not asked for.
  if (verifiers > 0 && pictures_beside_program().empty()) {
    std::fprintf(stderr,
                 "velmo-scores: the game's pictures are not beside the program (its pictures/ "
                 "in a build, share/velmo installed): build the pictures target\n");
    return 2;
  }
  const std::string site = line.site.empty() ? site_beside_program() : line.site;
  // Only a site named on the command line must be there; without a default one the service still
  // runs.
  if (!line.site.empty() && !Site(site).present()) {
    std::fprintf(stderr, "velmo-scores: --site %s holds no browser build (no index.html)\n",
                 site.c_str());
    return 2;
  }

  // Declared before http and pool, which are both handed it, so it is destroyed after them.
  Metrics metrics;
  Scores_http http(*store, metrics, {line.rate, site, line.allowed_origins});
  // The port really taken, which differs from line.port when that is 0; the message below must
  // show this one.
  const int port = http.bind(line.host, line.port);
  if (port < 0) {
    std::fprintf(stderr,
                 "velmo-scores: cannot listen on %s:%d: the port is taken, or the address is "
                 "none of this machine's\n",
                 line.host.c_str(), line.port);
    return 2;
  }
  std::printf("velmo-scores: the world table is at %s (%d verifier%s; /play/ %s)\n",
              address_for_people(line.host, port).c_str(), verifiers, verifiers == 1 ? "" : "s",
              site.empty() ? "has no browser build: scripts/web-build.sh makes one"
                           : ("serves " + site).c_str());
  // Stdout is buffered in full when it is a pipe, and a program waiting there for the address
  // would not see it yet.
  std::fflush(stdout);

  std::vector<std::string> verify = {
      "verify", line.store.rfind("postgres", 0) == 0 ? "--database" : "--data", line.store};
  Verifier_pool pool(verify, verifiers, metrics);
  pool.start();

  std::atomic<bool> signalled{false};
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&ending, &signal);
    // Set before stop(), because the main thread reads it as soon as listen() returns.
    signalled = true;
    http.stop();
  });
  const bool served = http.listen();
  if (!signalled) {
    // The waiter would otherwise stay in sigwait and join() would never return. The signal goes to
    // that thread alone.
    pthread_kill(waiter.native_handle(), SIGTERM);
  }
  waiter.join();
  pool.stop();
  if (!served && !signalled) {
    std::fprintf(stderr, "velmo-scores: the service stopped serving\n");
    return 1;
  }
  return 0;
}
