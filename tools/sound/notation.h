#pragma once

#include <string>
#include <vector>

// Music is written as text, one bar a string, so that a reader of a part sees its tune:
//
//   "C5 4., G4 8, C5 8, E5 8, G5 4"
//
// A bar is a list of events separated by commas; each event is a name and a length.
//   names    a pitch: a letter, '#' or 'b', an octave 0 to 8 (C4 is middle C, A4 is 440 Hz);
//            several joined by '+' sound together ("C4+E4+G4", a chord);
//            r, a rest; _, the note before held on for this length too (a tie);
//            in a drum part, the drums of the kit (drums.h), joined by '+' to strike together.
//   lengths  1 whole, 2 half, 4 quarter, 8 eighth, 16 and 32; a '.' after it makes it half as
//            long again (dotted), a 't' two thirds as long (a triplet); "*N" repeats the event.
// Every bar is four beats long exactly; a bar that is not is an error, not a shifted part.
using Bars = std::vector<const char*>;

// A quarter note. Divisible by the 2, 3, 4 and 8 of eighths, triplets, sixteenths and 32nds.
constexpr int ticks_per_beat = 24;
constexpr int ticks_per_bar = 4 * ticks_per_beat;

struct Event {
  int tick;               // from the start of the part
  int length;             // in ticks
  std::vector<int> keys;  // the pitches (MIDI numbers) or the drums sounding together
};

// What a name stands for in a part: a pitch or a drum. -1 when the name means nothing.
using Key_reader = int (*)(const std::string& name);

// The MIDI number of a pitch written like "C4", "F#3" or "Bb5"; -1 for anything else.
int pitch_of(const std::string& name);

// The parts' sections, one after another, as one list of bars.
Bars join(std::initializer_list<Bars> sections);

// Reads the bars in order into events. Returns an empty string, or what is wrong and where
// ("bar 12: ..."), in which case the events are incomplete.
std::string read_bars(const Bars& bars, Key_reader key_of, std::vector<Event>& events);
