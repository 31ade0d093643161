#pragma once

#include <string>
#include <vector>

// A private X server (Xvfb) for the end-to-end tests, and the few things they do with it.
class X_session {
 public:
  // Starts Xvfb on a free display with a screen of `size` ("WIDTHxHEIGHTxDEPTH"); `ok()` tells
  // whether it came up.
  explicit X_session(const std::string& size = "800x600x24");
  ~X_session();
  X_session(const X_session&) = delete;
  X_session& operator=(const X_session&) = delete;

  bool ok() const { return server_ > 0 && !display_.empty(); }
  const std::string& display() const { return display_; }

  // Shuts the X server down now, as a desktop that goes away does: every program on it loses
  // its connection. Returns once the server has ended.
  void end_server();

 private:
  int server_ = -1;
  std::string display_;
};

// What wait_program_for and run_program give for a program that had not ended by the deadline
// (it has been killed).
constexpr int timed_out = -2;

struct Command_result {
  int status = -1;  // the exit status, or 128 + signal number, or timed_out
  std::string out;
  std::string err;
};

// Runs a program to its end with `environment` added to ours (NAME=value; "NAME=" with no
// value removes NAME) in the folder `directory` (empty: this one). A program still running after
// `seconds` is killed: nothing a test runs may keep it waiting for ever.
Command_result run_program(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment = {},
                           const std::string& directory = "", double seconds = 240);

// Starts a program without waiting for it. Returns its process id. Its standard output and
// error go to `out_fd` and `err_fd` when they are not -1 (the caller closes its own copies).
int start_program(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment, const std::string& directory,
                  int out_fd = -1, int err_fd = -1);

// Waits for a started program to end; returns its exit status, or 128 + signal number.
int wait_program(int pid);

// As wait_program, for at most `seconds`: a program still running then is killed (and reaped),
// and the result is timed_out.
int wait_program_for(int pid, double seconds);

// Kills a started program that may still run, and reaps it. Nothing happens for pid <= 0 or a
// program already reaped.
void end_program(int pid);
