#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The lines of a file of pad mappings that SDL would take on this system, found by the pad each
// names, so that SDL is handed only the lines of the pads plugged in. SDL looks through every
// mapping it holds each time it takes one: the ten thousand lines of a big file cost seconds,
// while reading and sorting them here costs milliseconds.
//
// SDL matches a pad to a line by its GUID, but looks past two of the GUID's fields: the check
// value of the pad's name (the CRC, which a line may leave at zero or give as a "crc:" field),
// and the version of a pad whose maker and product are known. The lines of a pad are those whose
// GUID is the pad's but for these two fields; SDL chooses among them as it always does.
class Pad_mapping_lines {
 public:
  // At most this many lines serve one pad, the last of them in the file (where a player adds a
  // line of their own): a real list has one or two, and each further one costs SDL another look
  // through everything it holds.
  static constexpr size_t most_lines_per_pad = 64;
  // A line of more bindings than this is left out. SDL takes every field after the name as a
  // binding, keeps every one of them however many there are, and walks them all at each event of
  // the pad and each read of one of its buttons: one line of 320,000 took the idle menu from 2 %
  // of a core to 42 %. SDL 2.26 can give a pad 21 buttons and 6 axes, 35 bindings with each stick
  // axis also given as two halves ("+leftx", "-leftx"), beside 5 fields that bind nothing
  // ("platform:", "crc:", "hint:", "sdk>=:", "sdk<=:"); its own mappings hold at most 26 bindings.
  // 64 leaves room for all of that and a few bindings given twice.
  static constexpr size_t most_bindings_per_line = 64;

  // Reads `text` as SDL reads such a file: a line ends at '\n' and the file at its first NUL byte;
  // a line is for the system that its first "platform:" field names up to the comma, in any case,
  // and a line with no such field for none. A line needs its GUID and its name, each ended by a
  // comma. Lines whose GUID is zero but for the CRC are left out: SDL matches them to no pad (an
  // "xinput" line serves only SDL's XInput driver, which is Windows'); and so are lines of more
  // than most_bindings_per_line fields after the name.
  explicit Pad_mapping_lines(std::string text);

  // Whether any line for this system names a pad, or every pad.
  bool any() const { return !lines_.empty() || !every_pad_.empty(); }
  // Whether some pad is named in more than most_lines_per_pad lines.
  bool cut() const { return cut_; }
  // Whether a line for this system was left out for its more than most_bindings_per_line
  // bindings.
  bool overlong() const { return overlong_; }
  // The mapping SDL gives every pad that has none of its own (a line whose GUID is "default"): the
  // last such line, as each replaces the one before in SDL. Empty when there is none.
  const std::string& for_every_pad() const { return every_pad_; }
  // The lines that may serve the pad of `guid`, in the file's order; none when a pad of its kind
  // has taken them already, as SDL keeps what it has been given.
  std::vector<std::string> take(const SDL_JoystickGUID& guid);

 private:
  // A GUID less its CRC and version, in two halves that compare at once.
  using Kind = std::pair<Uint64, Uint64>;
  struct Line {
    Kind kind;
    size_t start;
    size_t size;
  };

  static Kind kind_of(const SDL_JoystickGUID& guid);

  std::string text_;
  std::vector<Line> lines_;  // by kind, and in the file's order within each
  std::vector<Kind> taken_;
  std::string every_pad_;
  bool cut_ = false;
  bool overlong_ = false;
};
