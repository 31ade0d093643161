#pragma once

// SIGTERM, SIGINT (Ctrl+C) and SIGHUP (the terminal the game was started from closed) end the
// game as its window's close button does: a flight is abandoned, and everything is saved as
// then. A signal that whoever started the game made it ignore (nohup) stays ignored. And a
// write to a closed pipe (SIGPIPE: stderr into a reader that has gone) ends nothing.

// Takes the three signals and SIGPIPE while it lives, and puts back what they did before when it
// goes (a signal that came is forgotten then). One at a time.
class End_signals {
 public:
  End_signals();
  ~End_signals();
  End_signals(const End_signals&) = delete;
  End_signals& operator=(const End_signals&) = delete;
};

// Whether one of them has come while an End_signals lives.
bool end_signal_received();

// Lives while a box is shown. The library shows some boxes from a process it forks and waits
// for (SDL's X11 box): such a process takes each of the three signals at its default (unless the
// game was started to ignore it), is killed when the game ends, however it ends, and at once when
// an end signal comes, so that the box closes and the game goes on to its end. Once one has come,
// such a process ends as soon as it starts.
class Box_process_watch {
 public:
  Box_process_watch();
  ~Box_process_watch();
  Box_process_watch(const Box_process_watch&) = delete;
  Box_process_watch& operator=(const Box_process_watch&) = delete;
};
