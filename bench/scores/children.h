#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The programs a measurement starts (services, verifiers): each in a process group of its own,
// its output in a file, and each killed when the measurement ends, however it ends: at exit, on
// SIGINT, SIGTERM or SIGHUP, and by the kernel when the measurement itself is killed.
class Children {
 public:
  // Kills every child still running when the measurement leaves, and on the signals above.
  static void clean_up_at_exit();
  // Starts `argv` with its stdout and stderr written to `log`; its process id, or -1.
  static pid_t start(const std::vector<std::string>& argv, const std::string& log);
  // Sends `signal` to the child's whole group, and waits for it when that ends it.
  static void end(pid_t child, int signal);
  // Asks every child still running to stop (SIGTERM), then kills what is left after `grace_ms`.
  static void end_all(int grace_ms);
  // Whether the child is still running (not yet reaped).
  static bool running(pid_t child);
};

// Resident memory of a process, in KiB, as /proc tells it: now (VmRSS) and at most (VmHWM).
struct Resident {
  long now_kib = 0;
  long most_kib = 0;
};
Resident resident_of(pid_t process);

// Processor seconds a process and its reaped children have taken (user and system), from
// /proc/PID/stat; 0 when it is gone.
double processor_seconds_of(pid_t process);

// Waits until `log` holds a line with `marker`, for at most `seconds`: the line, or "".
std::string wait_for_line(const std::string& log, const std::string& marker, double seconds);
