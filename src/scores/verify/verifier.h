#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "scores/store/store.h"
#include "scores/verify/sandbox.h"

// A verifier: takes the flights waiting in the store one at a time, under a lease, flies each
// again in a sandbox and writes its final state. One whose verifier dies keeps its lease until it
// runs out; another verifier then takes it again, and only the last try's verdict is written.
// A verifier is one thread: every flight is a child forked from it.
struct Verifier_options {
  int lease_seconds = 30;  // longer than any flight may take (Sandbox::wall_seconds)
  int idle_ms = 200;       // between looks at an empty queue
  Sandbox sandbox;
};

// Flies flights until `stopping()` says so (looked at between flights, and while waiting),
// telling each on `report` as one line (report_line). A store that fails is told on stderr and
// asked again after a pause.
void run_verifier(Store& store, const Verifier_options& options,
                  const std::function<bool()>& stopping, std::FILE* report);

// "flight 12: verified in 0.312 s", "flight 13: rejected in 0.120 s: tick 300: ...", with
// ", not kept: flown again meanwhile" when another try of it has been written instead.
std::string report_line(int64_t id, const Verdict& verdict, bool kept);
// The verdict and seconds of a line report_line wrote; false for any other line.
bool read_report_line(const std::string& line, bool& verified, double& seconds);
