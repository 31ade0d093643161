#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small server on 127.0.0.1 for the tests of the game's calls: it answers each connection as
// the test says, byte for byte, however wrong that is (garbage, too much, nothing at all), and
// keeps what it was asked. Every connection is served on a thread of its own and cut off when the
// server goes.
class Tiny_server {
 public:
  // What a connection is answered, once its request (head, and body by its Content-Length) has
  // been read: `send` writes bytes, and returns false once the client has gone; `stopping` tells
  // that the server is going. Returning ends the connection.
  struct Connection {
    std::string request;
    std::function<bool(const std::string& bytes)> send;
    std::function<bool()> stopping;
    // Whether the client has closed its end.
    std::function<bool()> client_gone;
  };
  using Answer = std::function<void(Connection&)>;

  explicit Tiny_server(Answer answer);
  ~Tiny_server();
  Tiny_server(const Tiny_server&) = delete;
  Tiny_server& operator=(const Tiny_server&) = delete;

  int port() const { return port_; }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The requests read so far, each as it came.
  std::vector<std::string> requests() const;
  // Connections whose answer has not ended yet.
  int open_connections() const { return open_; }

  // Answers: the status line, headers and body of a whole HTTP answer; one that sends nothing
  // and holds the connection until the server goes; one that closes at once.
  static Answer answering(const std::string& whole);
  static Answer json(int status, const std::string& body);
  static Answer never_answering();

 private:
  void accept_loop();
  void serve(int fd);

  Answer answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> open_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::vector<std::thread> threads_;
  std::thread acceptor_;
};
