/*
 * Turns music written as text into timed events. read_bars gives each bar a start tick from its
 * position; read_bar splits the bar at commas, takes an event's length from read_length and its
 * keys from the caller's Key_reader, such as pitch_of, and appends to one event list shared by all
 * bars. Errors travel up as text, and the first one ends the reading.
 */
#include "notation.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) {
    return {};
  }
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// An empty string gives no pieces and a trailing separator adds none, because getline finds
// nothing more to read; an empty piece between two separators is kept.
std::vector<std::string> split(const std::string& s, char at) {
  std::vector<std::string> pieces;
  std::string piece;
  std::istringstream in(s);
  while (std::getline(in, piece, at)) {
    pieces.push_back(trimmed(piece));
  }
  return pieces;
}

// "4." or "8t*3" into ticks and a repeat count; false when it is no length.
bool read_length(const std::string& text, int& ticks, int& times) {
  std::size_t at = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    ++at;
  }
  const int division = at > 0 && at < 4 ? std::atoi(text.substr(0, at).c_str()) : 0;
  // A power of two has a single bit set, so this leaves 1, 2, 4, 8, 16 and 32, which all divide
  // the 96 ticks of a bar: 8 gives 12 ticks, 32 gives 3.
  if (division <= 0 || division > 32 || (division & (division - 1)) != 0) {
    return false;
  }
  ticks = ticks_per_bar / division;
  if (at < text.size() && text[at] == '.') {
    // Only a dotted 32nd fails here: half of its 3 ticks is no whole number.
    if (ticks % 2 != 0) {
      return false;
    }
    ticks += ticks / 2;
    ++at;
  } else if (at < text.size() && text[at] == 't') {
    if (ticks % 3 != 0) {
      return false;
    }
    ticks = ticks * 2 / 3;
    ++at;
  }
  times = 1;
  if (at < text.size() && text[at] == '*') {
    const std::string count = text.substr(at + 1);
    times = std::atoi(count.c_str());
    if (count.empty() || count.size() > 2 || times < 1 ||
        count.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    at = text.size();
  }
  return at == text.size();
}

// Reads one bar onto the end of the events; "" or what is wrong.
std::string read_bar(const std::string& bar, Key_reader key_of, int start,
                     std::vector<Event>& events) {
  int tick = start;
  for (const std::string& event : split(bar, ',')) {
    const std::size_t gap = event.find(' ');
    int ticks = 0;
    int times = 0;
    if (gap == std::string::npos || !read_length(trimmed(event.substr(gap)), ticks, times)) {
      return "\"" + event + "\" is not a name and a length";
    }
    const std::string name = event.substr(0, gap);
    std::vector<int> keys;
    if (name != "r" && name != "_") {
      for (const std::string& one : split(name, '+')) {
        const int key = key_of(one);
        if (key < 0) {
          return "\"" + one + "\" is no note of this part";
        }
        keys.push_back(key);
      }
    }
    for (int t = 0; t < times; ++t) {
      if (name == "_") {
        // The last event must end exactly here, so a rest in between breaks the tie. The list
        // spans bars, so a tie may open a bar and hold the last note of the one before.
        if (events.empty() || events.back().tick + events.back().length != tick) {
          return "a tie with no note just before it";
        }
        events.back().length += ticks;
      } else if (name != "r") {
        events.push_back({tick, ticks, keys});
      }
      tick += ticks;
    }
  }
  if (tick - start != ticks_per_bar) {
    std::ostringstream what;
    what << "it lasts " << tick - start << " ticks, not " << ticks_per_bar;
    return what.str();
  }
  return {};
}

}  // namespace

int pitch_of(const std::string& name) {
  static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
    return -1;
  }
  int pitch = steps[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') {
    pitch += name[at] == '#' ? 1 : -1;
    ++at;
  }
  // Octaves 0 to 8: up to 7.9 kHz, which the sample rate still carries.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
    return -1;
  }
  // C4 gives 12 * 5 + 0 = 60 and A4 gives 69. The lowest name, Cb0, gives 11, so no pitch collides
  // with the -1 for errors.
  return 12 * (name[at] - '0' + 1) + pitch;
}

Bars join(std::initializer_list<Bars> sections) {
  Bars all;
  for (const Bars& section : sections) {
    all.insert(all.end(), section.begin(), section.end());
  }
  return all;
}

std::string read_bars(const Bars& bars, Key_reader key_of, std::vector<Event>& events) {
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const std::string error =
        read_bar(bars[b], key_of, static_cast<int>(b) * ticks_per_bar, events);
    if (!error.empty()) {
      return "bar " + std::to_string(b + 1) + ": " + error;
    }
  }
  return {};
}
