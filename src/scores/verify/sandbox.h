#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "scores/store/store.h"

// Where and under what limits a flight is flown again: in a child process of the verifier,
// forked for that one flight, which can write nothing but its answer. A flight that crashes the
// game or runs past a limit costs only that child, and is rejected as one that could not be
// flown.
struct Sandbox {
  std::string folder;                       // an empty private folder: the flight's own
  int cpu_seconds = 10;                     // of processor time
  size_t memory_bytes = 256 * 1024 * 1024;  // of address space; 0 for no limit
  int wall_seconds = 20;                    // on the clock, whatever the machine's load
};

// The limits a verifier flies under. The sanitizers reserve terabytes of address space for
// their bookkeeping, so a sanitized build flies without the memory limit.
Sandbox verifier_sandbox(const std::string& folder);

// Runs `flight` in a child process, with the working folder `sandbox.folder`, no standard input
// or output, no file it can write (a write is the end of it), and the limits; its verdict comes
// back through a pipe. How long it took is in the verdict's seconds. The caller must have no
// other thread (it forks). Throws std::runtime_error when no child can be started at all.
Verdict fly_in_sandbox(const std::function<Verdict()>& flight, const Sandbox& sandbox);
