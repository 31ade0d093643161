#pragma once

#include <memory>
#include <string>

#include "scores/scores_service.h"
#include "scores/scratch_folder.h"

// A real velmo-scores on 127.0.0.1, its flights in SQLite in a folder of the test's own, for the
// game's side of the world table: started, stopped and started again on the same port, as a
// table a player uses goes away and comes back.
class Table_service {
 public:
  // Starts it on `port` (0: a free one). False when it did not come up.
  bool start(int port = 0);
  // Stops it (SIGTERM); its port stays the test's for a start again.
  void stop();

  int port() const { return port_; }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  Scores_service& service() { return *service_; }

  // A flight sent as a player sends it, waited for until verified; its id, or 0.
  int64_t send_verified(const std::string& player, const std::string& bytes);

 private:
  Scratch_folder store_;
  std::unique_ptr<Scores_service> service_;
  int port_ = 0;
};

// A committed replay's bytes (tests/replays/NAME).
std::string committed_bytes(const std::string& name);
