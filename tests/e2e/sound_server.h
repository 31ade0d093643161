#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A private PulseAudio server for the end-to-end tests of sound, as a desktop has one: a sink
// that plays into nothing (module-null-sink, at 48,000 Hz as most desktops run), whose monitor a
// recording reads, and a socket of its own in a folder of the test's, so that nothing of the
// machine's own sound is touched. Every wait has a deadline, and whatever it started is ended
// with it.
class Sound_server {
 public:
  // Its socket, settings and runtime folder go into `folder`; it starts at once.
  explicit Sound_server(const std::string& folder);
  ~Sound_server();
  Sound_server(const Sound_server&) = delete;
  Sound_server& operator=(const Sound_server&) = delete;

  // Starts the server (again) on the same socket; true once it has said it is ready, within
  // some seconds.
  bool start();
  // Ends it, as a desktop's sound server goes away: its clients lose their connection.
  void stop();
  bool running() const { return pid_ > 0; }

  // What a program needs in its environment to play on this server and no other.
  std::vector<std::string> client_environment() const;
  std::string address() const { return "unix:" + socket_; }

 private:
  std::string folder_;
  std::string socket_;
  int pid_ = -1;
};

// Everything the server's sink plays, recorded from its monitor by parec as 16-bit stereo at
// 48,000 Hz, read as it comes.
class Recording {
 public:
  static constexpr int rate = 48000;

  explicit Recording(const Sound_server& server);
  ~Recording();
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  bool ok() const { return pid_ > 0; }
  int fd() const { return pipe_; }
  // Reads what has come (the pipe is ready to read); false once parec has closed it.
  bool take();
  // Ends the recording; what came before is kept.
  void stop();

  const std::vector<int16_t>& samples() const { return samples_; }

 private:
  int pid_ = -1;
  int pipe_ = -1;
  std::string pending_;
  std::vector<int16_t> samples_;
};

// What a game says on stderr, read from a pipe as it comes.
class Game_output {
 public:
  Game_output();
  ~Game_output();
  Game_output(const Game_output&) = delete;
  Game_output& operator=(const Game_output&) = delete;

  // The end the game writes to; closed here once the game has it (close_writing_end()).
  int writing_end() const { return write_; }
  void close_writing_end();
  int fd() const { return read_; }
  void take();
  const std::string& text() const { return text_; }

 private:
  int read_ = -1;
  int write_ = -1;
  std::string text_;
};

// Reads the recording (when there is one) and the game's stderr as they come, until `done`
// holds or the game with process id `game` has ended (`ended` tells which), for at most
// `seconds`. False on the deadline.
bool listen_until(Recording* recording, Game_output& output, int game,
                  const std::function<bool()>& done, double seconds, bool* ended = nullptr);

// How loud a recording is.
struct Loudness {
  double peak = 0;        // the loudest sample, as a share of full scale
  long full_scale = 0;    // samples at full scale: clipped
  long over_ceiling = 0;  // samples louder than -1 dB
  double rms = 0;         // the average loudness, as a share of full scale
};
Loudness measure(const std::vector<int16_t>& samples);
