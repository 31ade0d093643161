#pragma once

#include <string>
#include <vector>

// What velmo-scores is asked for on its command line.
struct Scores_command_line {
  enum class Action { serve, verify, help, version, wrong } action = Action::wrong;
  std::string host = "127.0.0.1";
  int port = 8090;                    // 0: any free port (the one taken is told on stdout)
  std::string store = "scores-data";  // a folder for SQLite, or a postgresql:// URL
  int verifiers = -1;                 // -1: one a core but one, at least one
  int rate = 30;                      // flights an address may send a minute; 0 for no limit
  std::string site;                   // the browser build to serve under /play/; "": the one beside
  std::vector<std::string> allowed_origins;  // pages of other origins that may send flights
  int service = 0;    // verify: the service that started it, whose end is its own
  std::string error;  // for Action::wrong
};

Scores_command_line read_scores_command_line(int argc, char** argv);

// The text of --help.
const char* scores_help();
