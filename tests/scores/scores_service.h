#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// A real velmo-scores, started as a command line starts it, on 127.0.0.1 and a free port, and
// asked over HTTP as any client would. Every wait has a deadline; a service still running when
// this goes is killed.

using Seconds = std::chrono::duration<double>;

// Waits until `done` holds, looking every few milliseconds; false at the deadline.
bool wait_until(const std::function<bool()>& done, Seconds deadline);

struct Service_answer {
  int status = 0;  // 0: no answer at all
  std::string head;
  std::string body;
  std::string header(const std::string& name) const;  // "" when absent
};

// Sends `request` as it is (a head without all its body, say) and reads the answer until the
// server closes, the answer is whole, or the deadline.
Service_answer raw_http(int port, const std::string& request, Seconds deadline = Seconds(20));

class Scores_service {
 public:
  Scores_service() = default;
  ~Scores_service();
  Scores_service(const Scores_service&) = delete;
  Scores_service& operator=(const Scores_service&) = delete;

  // Starts `program` (velmo-scores, or an installed one) with `arguments` after it; for serve,
  // waits for the line that tells its address. False when it did not come up; then
  // exit_status() and errors() tell why.
  bool start(const std::vector<std::string>& arguments, const std::string& program = VELMO_SCORES);
  // Starts it and waits for nothing.
  bool launch(const std::vector<std::string>& arguments, const std::string& program = VELMO_SCORES);
  // The whole run of a command that ends by itself (--help, a wrong option): its status.
  int run(const std::vector<std::string>& arguments);

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // What it wrote on stderr so far (all of it, once it has ended).
  std::string errors();
  std::string output();

  // SIGTERM, then its exit status (-1 when it did not end within the deadline, when it is
  // killed).
  int stop();
  // SIGKILL, at once.
  void kill_now();
  // Its status once it has ended by itself; -1 when it has not within `deadline`.
  int exit_status(Seconds deadline = Seconds(20));

  // HTTP over keep-alive, as a browser asks.
  Service_answer get(const std::string& path) const;
  Service_answer post_flight(const std::string& player, const std::string& bytes) const;

  // Sends a flight and waits for its final state: "verified" or "rejected" (or what it still is
  // at the deadline). `id` is its id.
  std::string send_and_wait(const std::string& player, const std::string& bytes, int64_t& id,
                            Seconds deadline = Seconds(60)) const;
  // The state of flight `id` once it is no longer queued; "queued" at the deadline.
  std::string final_state(int64_t id, Seconds deadline = Seconds(60)) const;

 private:
  void drain();

  pid_t pid_ = 0;
  int port_ = 0;
  int out_ = -1;
  int err_ = -1;
  std::string out_text_;
  std::string err_text_;
  int status_ = -1;
};

// The processes whose parent is `parent`.
std::vector<pid_t> children_of(pid_t parent);
