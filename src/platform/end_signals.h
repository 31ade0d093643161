#pragma once

// SIGTERM, SIGINT (Ctrl+C) and SIGHUP (the terminal the game was started from closed) end the
// game as its window's close button does: a flight is abandoned, and everything is saved as
// then. A signal that whoever started the game made it ignore (nohup) stays ignored.

// Takes the three signals while it lives, and puts back what they did before when it goes (a
// signal that came is forgotten then). One at a time.
class End_signals {
 public:
  End_signals();
  ~End_signals();
  End_signals(const End_signals&) = delete;
  End_signals& operator=(const End_signals&) = delete;
};

// Whether one of them has come while an End_signals lives.
bool end_signal_received();
