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

 private:
  int server_ = -1;
  std::string display_;
};

struct Command_result {
  int status = -1;  // the exit status, or 128 + signal number
  std::string out;
  std::string err;
};

// Runs a program to its end with `environment` added to ours (NAME=value; "NAME=" with no
// value removes NAME) in the folder `directory` (empty: this one).
Command_result run_program(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment = {},
                           const std::string& directory = "");

// Starts a program without waiting for it. Returns its process id.
int start_program(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment, const std::string& directory);

// Waits for a started program to end; returns its exit status, or 128 + signal number.
int wait_program(int pid);
