/*
 * Runs the loop that turns waiting flights into stored verdicts: a flight is leased from the
 * store, flown in a sandbox, stamped with the rules and version of this build and handed back
 * under the try it was taken for. An exception from any of these steps ends only that pass, which
 * pauses and goes back to asking `stopping`. The line written by report_line is parsed by
 * read_report_line, so the two must change together.
 */
#include "scores/verify/verifier.h"

#include <cinttypes>
#include <cstring>
#include <ctime>
#include <exception>

#include "platform/ground/drawing.h"
#include "replay/rules_edition.h"
#include "scores/verify/flight_verdict.h"

namespace {

constexpr int failed_store_pause_ms = 1000;

// Waits `ms`, or less when a signal comes (which may be the one that stops the verifier).
void pause_for(int ms) {
  // Whole seconds and the rest in nanoseconds, since nanosleep refuses a nanosecond part of a
  // billion or more: 1200 ms becomes 1 s and 200000000 ns.
  const timespec wait{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&wait, nullptr);
}

}  // namespace

std::string report_line(int64_t id, const Verdict& verdict, bool kept) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", verdict.seconds);
  std::string line = "flight " + std::to_string(id) + ": " +
                     (verdict.verified ? "verified" : "rejected") + " in " + seconds + " s";
  if (!verdict.verified) {
    line += ": " + verdict.reason;
  }
  if (!kept) {
    line += ", not kept: flown again meanwhile";
  }
  return line;
}

bool read_report_line(const std::string& line, bool& verified, double& seconds) {
  int64_t id = 0;
  char verdict[16] = {};
  // The width 15 leaves room for the closing NUL in `verdict`. What follows the number is not
  // compared, so a reason may stand there. `seconds` can be overwritten even when the result is
  // false.
  if (std::sscanf(line.c_str(), "flight %" SCNd64 ": %15s in %lf s", &id, verdict, &seconds) != 3) {
    return false;
  }
  const std::string read = verdict;
  verified = read == "verified";
  return verified || read == "rejected";
}

void run_verifier(Store& store, const Verifier_options& options,
                  const std::function<bool()>& stopping, std::FILE* report) {
  while (!stopping()) {
    std::optional<Taken_flight> taken;
    try {
      taken = store.take_flight(options.lease_seconds);
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "velmo-scores: the verifier cannot take a flight: %s\n", failure.what());
      pause_for(failed_store_pause_ms);
      continue;
    }
    if (!taken) {
      pause_for(options.idle_ms);
      continue;
    }
    Verdict verdict;
    try {
      // Captured by reference below, so `taken` must outlive the call to fly_in_sandbox.
      const std::string& bytes = taken->replay;
      verdict = fly_in_sandbox(
          [&bytes] {
            if (!start_drawing()) {
              Verdict none;
              none.reason = "it could not be flown: the drawing library did not start";
              return none;
            }
            return fly_again(bytes);
          },
          options.sandbox);
    } catch (const std::exception& failure) {
      // The machine's fault, not the flight's: its lease runs out and it is flown again.
      std::fprintf(stderr, "velmo-scores: flight %" PRId64 " cannot be flown now: %s\n", taken->id,
                   failure.what());
      pause_for(failed_store_pause_ms);
      continue;
    }
    verdict.rules = rules_edition;
    verdict.game_version = VELMO_VERSION;
    bool kept = false;
    try {
      // The try number tells the store which lease this verdict belongs to; false still gets a
      // report line, marked as not kept.
      kept = store.finish_flight(taken->id, taken->tries, verdict);
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "velmo-scores: the verdict of flight %" PRId64 " cannot be kept: %s\n",
                   taken->id, failure.what());
      pause_for(failed_store_pause_ms);
      continue;
    }
    std::fprintf(report, "%s\n", report_line(taken->id, verdict, kept).c_str());
    // Stdout into a pipe is buffered in blocks, so without this a reader would get the lines late.
    std::fflush(report);
  }
}
