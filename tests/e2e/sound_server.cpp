/*
 * Runs a private PulseAudio server for a test, records what a game plays on it and measures how
 * loud that was. The server plays into a null sink, and a Recording runs parec on that sink's
 * monitor, so the server has to be up first. Samples and the game's text output arrive through
 * non-blocking pipes, which listen_until empties while it waits for a condition or for the game's
 * end. The samples gathered can then be given to measure.
 */
#include "e2e/sound_server.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/deadline.h"
#include "support/x_session.h"

namespace fs = std::filesystem;

namespace {

using waits::after;
using waits::Clock;
using waits::milliseconds_left;

constexpr double ready_seconds = 10;

// A datagram socket the server says READY=1 on once it takes clients, as it does for systemd:
// nothing is waited for by guesswork.
int notify_socket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path has to fit with its terminating zero, so one exactly as long as the field is refused
  // too; this check is what lets strcpy be used below.
  if (path.size() >= sizeof address.sun_path) {
    return -1;
  }
  std::strcpy(address.sun_path, path.c_str());
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  // A socket file left by an earlier start would make bind fail, since bind does not take a path
  // that exists.
  unlink(path.c_str());
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Whether the server with process id `pid` says it is ready by `deadline`; a server that ends
// first has not.
bool says_ready(int fd, int pid, Clock::time_point deadline) {
  // A pidfd becomes readable when its process ends. Should it not be had, the value is negative,
  // poll passes over it, and only the message or the deadline ends the wait.
  const int end = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  for (;;) {
    pollfd watched[2] = {{fd, POLLIN, 0}, {end, POLLIN, 0}};
    const int left = milliseconds_left(deadline);
    const int got = left > 0 ? poll(watched, 2, left) : 0;
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // The server's end is looked at before its message: one that said READY=1 and then died counts
    // as not ready.
    if (got <= 0 || (watched[1].revents & POLLIN) != 0 || (watched[0].revents & POLLIN) == 0) {
      if (end >= 0) {
        close(end);
      }
      return false;
    }
    // One byte more than recv may fill, so the text is always terminated for strstr. A message
    // without READY=1 is dropped and the wait goes on to the same deadline.
    char message[256] = {};
    const ssize_t n = recv(fd, message, sizeof message - 1, 0);
    if (n > 0 && std::strstr(message, "READY=1") != nullptr) {
      if (end >= 0) {
        close(end);
      }
      return true;
    }
  }
}

}  // namespace

Sound_server::Sound_server(const std::string& folder)
    : folder_(folder), socket_(folder + "/run/native") {
  // The server and its clients get this folder as XDG_RUNTIME_DIR, which has to belong to its
  // owner alone (mode 0700).
  fs::create_directories(folder_ + "/run");
  fs::permissions(folder_ + "/run", fs::perms::owner_all, fs::perm_options::replace);
  {
    // The block closes the stream, and so writes the file out, before start() has the server read
    // it. The sink has the same rate, format and channels as Recording asks of parec, and its name
    // gives the monitor's, cap.monitor.
    std::ofstream settings(folder_ + "/server.pa");
    settings << "load-module module-native-protocol-unix socket=" << socket_
             << " auth-anonymous=1\n"
             << "load-module module-null-sink sink_name=cap rate=" << Recording::rate
             << " format=s16le channels=2\n"
             << "set-default-sink cap\n";
  }
  start();
}

Sound_server::~Sound_server() {
  stop();
}

// May be called again after stop(), with the settings written by the constructor; a server that
// runs already is left alone.
bool Sound_server::start() {
  if (running()) {
    return true;
  }
  const std::string notify = folder_ + "/notify";
  // Bound before the server is started, so that its message finds the socket however early it is
  // sent.
  const int ready = notify_socket(notify);
  if (ready < 0) {
    return false;
  }
  const int null_out = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // Should the test itself be ended before it can stop the server, the server ends by itself
  // once nothing has played on it or recorded from it for half a minute.
  pid_ = start_program({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=30",
                        "--use-pid-file=no", "-F", folder_ + "/server.pa"},
                       {"HOME=" + folder_, "XDG_RUNTIME_DIR=" + folder_ + "/run",
                        "XDG_CONFIG_HOME=" + folder_ + "/config", "NOTIFY_SOCKET=" + notify,
                        "PULSE_SERVER=", "DBUS_SESSION_BUS_ADDRESS="},
                       folder_, null_out, null_out);
  close(null_out);
  const bool up = pid_ > 0 && says_ready(ready, pid_, after(ready_seconds));
  close(ready);
  unlink(notify.c_str());
  if (!up) {
    stop();
  }
  return up;
}

// Resetting pid_ makes a second call do nothing, so the destructor can follow a stop() made by the
// test.
void Sound_server::stop() {
  if (pid_ <= 0) {
    return;
  }
  kill(pid_, SIGTERM);
  wait_program_for(pid_, ready_seconds);
  pid_ = -1;
}

// Naming the driver keeps SDL from choosing another one, and the empty client configuration keeps
// the user's own from being read.
std::vector<std::string> Sound_server::client_environment() const {
  return {"PULSE_SERVER=" + address(), "SDL_AUDIODRIVER=pulseaudio",
          "XDG_RUNTIME_DIR=" + folder_ + "/run", "PULSE_CLIENTCONFIG=/dev/null"};
}

Recording::Recording(const Sound_server& server) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    return;
  }
  std::vector<std::string> arguments{"parec",
                                     "--device=cap.monitor",
                                     "--raw",
                                     "--format=s16le",
                                     "--rate=" + std::to_string(rate),
                                     "--channels=2",
                                     "--latency-msec=20"};
  pid_ = start_program(arguments, server.client_environment(), "", ends[1], -1);
  // Only parec may hold the writing end now: while a copy stayed open here, the pipe would never
  // come to its end and take() would never return false.
  close(ends[1]);
  pipe_ = ends[0];
  fcntl(pipe_, F_SETFL, fcntl(pipe_, F_GETFL) | O_NONBLOCK);
}

Recording::~Recording() {
  stop();
  if (pipe_ >= 0) {
    close(pipe_);
  }
}

// Reads until the pipe is empty for the moment. False means end of file, when parec has closed its
// end; an empty pipe gives -1 and so true.
bool Recording::take() {
  char chunk[65536];
  ssize_t n;
  while ((n = read(pipe_, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) {
      pending_.append(chunk, static_cast<size_t>(n));
    }
  }
  // A read may stop in the middle of a sample. Of 5 pending bytes, 4 become two samples and the
  // last waits for its other half.
  const size_t whole = pending_.size() / sizeof(int16_t);
  if (whole > 0) {
    const size_t from = samples_.size();
    samples_.resize(from + whole);
    std::memcpy(samples_.data() + from, pending_.data(), whole * sizeof(int16_t));
    pending_.erase(0, whole * sizeof(int16_t));
  }
  return n != 0;
}

void Recording::stop() {
  if (pid_ <= 0) {
    return;
  }
  // parec ends on SIGINT; what it has written stays in the pipe to be read.
  kill(pid_, SIGINT);
  // The pipe is emptied while parec ends, as a full one could keep it blocked in a write. Its end
  // of file, or five seconds, finishes the loop.
  const Clock::time_point deadline = after(5);
  for (;;) {
    pollfd readable{pipe_, POLLIN, 0};
    const int left = milliseconds_left(deadline);
    if (left == 0 || poll(&readable, 1, left) <= 0 || !take()) {
      break;
    }
  }
  wait_program_for(pid_, 5);
  pid_ = -1;
}

Game_output::Game_output() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) == 0) {
    read_ = ends[0];
    write_ = ends[1];
    // Only the reading end is made non-blocking; the game's writes behave as on any pipe.
    fcntl(read_, F_SETFL, fcntl(read_, F_GETFL) | O_NONBLOCK);
  }
}

Game_output::~Game_output() {
  close_writing_end();
  if (read_ >= 0) {
    close(read_);
  }
}

void Game_output::close_writing_end() {
  if (write_ >= 0) {
    close(write_);
    write_ = -1;
  }
}

void Game_output::take() {
  char chunk[4096];
  ssize_t n;
  while ((n = read(read_, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) {
      text_.append(chunk, static_cast<size_t>(n));
    }
  }
}

// True when `done` holds or when the game has ended; `ended` tells the two apart. `recording` may
// be null. `done` is asked again only when sound, text or the game's end wakes the poll, or when
// time runs out.
bool listen_until(Recording* recording, Game_output& output, int game,
                  const std::function<bool()>& done, double seconds, bool* ended) {
  const Clock::time_point deadline = after(seconds);
  // The game's end is the kernel's to tell (a pidfd), and it is not reaped here: its status is
  // its window's to take.
  const int game_end = static_cast<int>(syscall(SYS_pidfd_open, game, 0));
  bool game_ended = false;
  bool met = false;
  while (!met) {
    pollfd watched[3] = {{recording != nullptr ? recording->fd() : -1, POLLIN, 0},
                         {output.fd(), POLLIN, 0},
                         {game_end, POLLIN, 0}};
    const int left = milliseconds_left(deadline);
    if (left == 0) {
      break;
    }
    if (poll(watched, 3, left) < 0 && errno != EINTR) {
      break;
    }
    if (recording != nullptr) {
      recording->take();
    }
    // Emptied after the poll that may have told of the game's end, so the last words it wrote are
    // in the text by then.
    output.take();
    game_ended = game_ended || (game_end >= 0 && (watched[2].revents & POLLIN) != 0);
    met = game_ended || done();
  }
  if (game_end >= 0) {
    close(game_end);
  }
  if (ended != nullptr) {
    *ended = game_ended;
  }
  return met;
}

Loudness measure(const std::vector<int16_t>& samples) {
  Loudness loudness;
  double energy = 0;
  int loudest = 0;
  for (const int16_t sample : samples) {
    // Widened before the sign is changed: -32768 becomes 32768, which an int16_t cannot hold.
    const int size = sample < 0 ? -static_cast<int>(sample) : sample;
    loudest = std::max(loudest, size);
    loudness.full_scale += size >= 32767 ? 1 : 0;
    // The limit is 29196.288, so sizes from 29197 up are counted.
    loudness.over_ceiling += size > 0.891 * 32768 ? 1 : 0;
    energy += static_cast<double>(sample) * sample;
  }
  loudness.peak = loudest / 32768.0;
  // No samples give 0 and no division by zero. For 16384 and -16384 both the peak and the rms are
  // 0.5.
  loudness.rms =
      samples.empty() ? 0 : std::sqrt(energy / static_cast<double>(samples.size())) / 32768.0;
  return loudness;
}
