// Many clients at once on the real velmo-scores: the connections they open while the service is
// busy wait for it in the kernel's queue, instead of being turned away to try again a second
// later (the library listens with a queue of 5: 200 clients once saw p99 of a second).

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "scores/scores_service.h"
#include "scores/scratch_folder.h"

namespace {

// A connection to 127.0.0.1:`port` begun without waiting for it: its socket, or -1.
int begin_connection(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
      errno != EINPROGRESS) {
    close(fd);
    return -1;
  }
  return fd;
}

// How many of `fds` are connected (the kernel finished their handshake) this moment.
int connected(const std::vector<int>& fds) {
  std::vector<pollfd> waiting;
  for (const int fd : fds) {
    waiting.push_back({fd, POLLOUT, 0});
  }
  poll(waiting.data(), waiting.size(), 0);
  int count = 0;
  for (const pollfd& one : waiting) {
    int error = 0;
    socklen_t length = sizeof error;
    count += (one.revents & POLLOUT) != 0 &&
                     getsockopt(one.fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0
                 ? 1
                 : 0;
  }
  return count;
}

// The service stopped (SIGSTOP) is as busy as a service can be: it accepts nothing. Every one of
// 128 clients that connect meanwhile is let in by the kernel, to be answered when it goes on.
TEST(Scores_connections, ClientsConnectingAtOnceWaitForTheServiceInsteadOfBeingTurnedAway) {
  Scratch_folder scratch;
  Scores_service service;
  ASSERT_TRUE(service.start(
      {"serve", "--listen", "127.0.0.1:0", "--verifiers", "0", "--data", scratch.path()}))
      << service.errors();
  ASSERT_EQ(kill(service.pid(), SIGSTOP), 0);
  std::vector<int> fds;
  for (int i = 0; i < 128; ++i) {
    fds.push_back(begin_connection(service.port()));
    ASSERT_GE(fds.back(), 0);
  }
  // A handshake the queue had no room for is tried again only after a second, and again only
  // once the queue has room: none comes while the service is stopped.
  const bool all = wait_until([&] { return connected(fds) == 128; }, Seconds(10));
  EXPECT_TRUE(all) << connected(fds) << " of 128 connected";
  kill(service.pid(), SIGCONT);
  for (const int fd : fds) {
    close(fd);
  }
  EXPECT_EQ(service.get("/healthz").status, 200);
  EXPECT_EQ(service.stop(), 0);
}

}  // namespace
