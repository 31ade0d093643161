/*
 * Converts a Replay to the bytes of its file and back. encode_replay() writes the magic, the
 * format, the sections and a check sum through a Writer. decode_replay() first checks the frame,
 * then lets one Reader pass through the section readers in the same order, each going on where the
 * last stopped. A change to the layout must be made on both sides. read_replay_file() loads the
 * bytes from disk and hands them to the decoder.
 */
#include "replay/replay_file.h"

#include <fstream>
#include <iterator>

#include "base/fnv_hash.h"
#include "platform/files/files.h"

namespace {

// Exactly eight characters with no closing zero, so it is always handled together with its size.
// Reader starts at offset 8 for the same reason.
constexpr char magic[8] = {'V', 'E', 'L', 'M', 'O', 'R', 'P', 'L'};

// No real flight comes near these; anything beyond is a damaged file.
constexpr uint64_t most_ticks = 100000;
constexpr uint64_t most_entries = 100000;
constexpr uint64_t largest_file = 4 * 1024 * 1024;

// The length is separate from the string so that the decoder can hash a file without its last
// eight bytes.
uint64_t fnv1a(const std::string& bytes, size_t length) {
  Fnv_hash hash;
  for (size_t i = 0; i < length; ++i) {
    hash.add(static_cast<unsigned char>(bytes[i]));
  }
  return hash.value();
}

// Each method has a counterpart in Reader that must undo it exactly.
class Writer {
 public:
  void bytes(const char* data, size_t length) { out_.append(data, length); }
  void byte(uint8_t value) { out_.push_back(static_cast<char>(value)); }
  // Seven bits a byte, low first: small numbers take one byte.
  void number(uint64_t value) {
    // The high bit says that more bytes follow, and the cast drops all above eight bits. 300
    // becomes 0xAC (its low seven bits, 44, with the high bit set) and then 0x02.
    while (value >= 0x80) {
      byte(static_cast<uint8_t>(value | 0x80));
      value >>= 7;
    }
    byte(static_cast<uint8_t>(value));
  }
  // Small negative numbers stay small too.
  void signed_number(int64_t value) {
    // The sign moves to the lowest bit: 0, -1, 1, -2 become 0, 1, 2, 3. Without this, -1 would be
    // a huge unsigned number and take ten bytes.
    number((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
  }
  // Low byte first whatever the machine's own order: the value 1 in two bytes is 01 00.
  void fixed(uint64_t value, int length) {
    for (int i = 0; i < length; ++i) {
      byte(static_cast<uint8_t>(value >> (8 * i)));
    }
  }
  std::string& text() { return out_; }

 private:
  std::string out_;
};

// Reads the bytes in order and returns false rather than go past `end`. After a failure the
// position may be in the middle of a value, so the caller has to give up.
class Reader {
 public:
  Reader(const std::string& in, size_t end) : in_(in), end_(end) {}

  bool byte(uint8_t& value) {
    if (at_ >= end_) {
      return false;
    }
    value = static_cast<uint8_t>(in_[at_++]);
    return true;
  }
  bool number(uint64_t& value) {
    value = 0;
    // The shifts run from 0 to 63, so ten bytes at most are taken; a number whose tenth byte still
    // announces another is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t part = 0;
      if (!byte(part)) {
        return false;
      }
      value |= static_cast<uint64_t>(part & 0x7f) << shift;
      if ((part & 0x80) == 0) {
        return true;
      }
    }
    return false;
  }
  // `value` is set even when it is above `most`, so it may be used only after a true result.
  bool number_up_to(uint64_t most, uint64_t& value) { return number(value) && value <= most; }
  bool signed_32(int32_t& value) {
    uint64_t raw = 0;
    if (!number(raw)) {
      return false;
    }
    // Undoes signed_number(): 5 is 2 with the sign bit set, and 2 ^ -1 gives -3. The range is
    // checked in 64 bits, before the value is narrowed.
    const int64_t decoded = static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
    if (decoded < INT32_MIN || decoded > INT32_MAX) {
      return false;
    }
    value = static_cast<int32_t>(decoded);
    return true;
  }
  bool fixed(uint64_t& value, int length) {
    value = 0;
    for (int i = 0; i < length; ++i) {
      uint8_t part = 0;
      if (!byte(part)) {
        return false;
      }
      value |= static_cast<uint64_t>(part) << (8 * i);
    }
    return true;
  }
  bool done() const { return at_ == end_; }

 private:
  // A reference, not a copy: the string must outlive the reader.
  const std::string& in_;
  size_t end_;
  size_t at_ = 8;  // after the magic
};

// Returns false so that a reader can give its reason and leave in one statement.
bool fail(std::string& why, const char* what) {
  why = what;
  return false;
}

}  // namespace

// The sum is made in 64 bits. For a decoded replay it fits the result, as read_runs() lets the
// total reach 100,000 at most.
uint32_t Replay::tick_count() const {
  uint64_t ticks = 0;
  for (const Key_run& run : runs) {
    ticks += run.ticks;
  }
  return static_cast<uint32_t>(ticks);
}

// Lengthens the last run while the keys stay the same: three ticks of one key and one without make
// two runs, of 3 and 1.
void Replay::add_tick(uint8_t keys) {
  if (!runs.empty() && runs.back().keys == keys) {
    ++runs.back().ticks;
  } else {
    runs.push_back({1, keys});
  }
}

// Each list is preceded by its length, which tells the decoder where the next section begins.
std::string encode_replay(const Replay& replay) {
  Writer out;
  out.bytes(magic, sizeof magic);
  out.fixed(replay_format_version, 2);
  out.number(static_cast<uint64_t>(replay.mission));
  out.signed_number(replay.difficulty);
  out.number(static_cast<uint64_t>(replay.game_speed));
  out.number(replay.random_draws);
  out.signed_number(replay.scores[0]);
  out.signed_number(replay.scores[1]);

  out.number(replay.runs.size());
  for (const Key_run& run : replay.runs) {
    out.number(run.ticks);
    out.byte(run.keys);
  }
  out.number(replay.events.size());
  for (const Replay_event& event : replay.events) {
    out.number(event.tick);
    out.byte(static_cast<uint8_t>(event.kind));
  }
  out.number(replay.checks.size());
  for (const Check_value& check : replay.checks) {
    out.number(check.tick);
    out.signed_number(check.points);
    out.signed_number(check.energy);
    out.signed_number(check.x);
    out.signed_number(check.y);
    out.signed_number(check.progress);
    // A hash uses all its 64 bits, so eight fixed bytes are shorter than the seven-bit form, which
    // could need ten.
    out.fixed(check.objects, 8);
  }
  out.byte(static_cast<uint8_t>(replay.outcome.end));
  out.number(replay.outcome.ticks);
  out.signed_number(replay.outcome.points);
  out.signed_number(replay.outcome.energy);
  out.signed_number(replay.outcome.score);
  // The last eight bytes tell a damaged file from a whole one.
  out.fixed(fnv1a(out.text(), out.text().size()), 8);
  return out.text();
}

const char* replay_end_name(Replay_end end) {
  switch (end) {
    case Replay_end::completed:
      return "completed";
    case Replay_end::failed:
      return "failed";
    case Replay_end::abandoned:
      break;
  }
  return "abandoned";
}

namespace {

// The sections of a replay file in their order, as encode_replay() writes them. Each reads its
// own part of the body and says what is wrong with it; the later ones hold their ticks to the
// key runs' (replay.tick_count()).

// The eight bytes of the magic, the format and the check sum at the end: whether the file is
// a whole replay of this format at all.
bool read_frame(const std::string& bytes, std::string& why) {
  // The size is tested first: with at least 18 bytes (8 + 2 + 8), body_end cannot wrap below zero
  // and the format can be read without looking at the result.
  if (bytes.size() < sizeof magic + 2 + 8 || bytes.compare(0, sizeof magic, magic, sizeof magic)) {
    return fail(why, "it is not a velmo replay");
  }
  const size_t body_end = bytes.size() - 8;
  Reader in(bytes, bytes.size());
  uint64_t version = 0;
  in.fixed(version, 2);
  // Tested before the check sum, so that a replay of another format is named as such and not
  // called damaged.
  if (version != replay_format_version) {
    why = "it is a replay of format " + std::to_string(version) + "; this velmo reads format " +
          std::to_string(replay_format_version);
    return false;
  }
  uint64_t checksum = 0;
  // The check sum was written low byte first, so it is put together from its last byte down.
  for (int i = 7; i >= 0; --i) {
    checksum =
        (checksum << 8) | static_cast<unsigned char>(bytes[body_end + static_cast<size_t>(i)]);
  }
  if (checksum != fnv1a(bytes, body_end)) {
    return fail(why, "it is damaged (its check sum does not match)");
  }
  return true;
}

bool read_header(Reader& body, Replay& replay, std::string& why) {
  uint64_t skipped = 0;
  // read_frame() used a reader of its own, so the format's two bytes have to be stepped over again
  // here.
  body.fixed(skipped, 2);
  uint64_t mission = 0;
  uint64_t game_speed = 0;
  // Mission and speed are checked as 64-bit numbers and narrowed only afterwards; a huge value
  // cannot wrap into the allowed range.
  if (!body.number(mission) || (mission != 1 && mission != 2) ||
      !body.signed_32(replay.difficulty) || !body.number(game_speed) || game_speed < 1 ||
      game_speed > 10 || !body.number(replay.random_draws) || !body.signed_32(replay.scores[0]) ||
      !body.signed_32(replay.scores[1])) {
    return fail(why, "its header is damaged");
  }
  if (replay.random_draws > most_random_draws) {
    why = "it says " + std::to_string(replay.random_draws) +
          " random numbers were drawn before its flight, more than a game ever draws (at most " +
          std::to_string(most_random_draws) + ")";
    return false;
  }
  replay.mission = static_cast<int32_t>(mission);
  replay.game_speed = static_cast<int32_t>(game_speed);
  return true;
}

bool read_runs(Reader& body, Replay& replay, std::string& why) {
  uint64_t count = 0;
  uint64_t ticks = 0;
  if (!body.number_up_to(most_entries, count)) {
    return fail(why, "its keys are damaged");
  }
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t run = 0;
    uint8_t keys = 0;
    // A run of no ticks is refused: add_tick() never makes one, and a player counting up to its
    // length would miss it.
    if (!body.number_up_to(most_ticks, run) || run == 0 || !body.byte(keys)) {
      return fail(why, "its keys are damaged");
    }
    ticks += run;
    // Runs of 60,000 and 50,000 ticks each pass alone, but together they exceed the limit. Testing
    // after every run also keeps the sum far from overflowing.
    if (ticks > most_ticks) {
      return fail(why, "its keys are damaged");
    }
    replay.runs.push_back({static_cast<uint32_t>(run), keys});
  }
  return true;
}

bool read_events(Reader& body, Replay& replay, std::string& why) {
  const uint64_t ticks = replay.tick_count();
  uint64_t count = 0;
  if (!body.number_up_to(most_entries, count)) {
    return fail(why, "its events are damaged");
  }
  uint64_t last_tick = 0;
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t tick = 0;
    uint8_t kind = 0;
    // Ticks may repeat but not go back, since the score and medal screens share one tick. The
    // kinds 1 to 5 are those of Replay_event_kind; a new kind needs a higher limit here.
    if (!body.number_up_to(ticks, tick) || tick == 0 || tick < last_tick || !body.byte(kind) ||
        kind < 1 || kind > 5) {
      return fail(why, "its events are damaged");
    }
    last_tick = tick;
    replay.events.push_back({static_cast<uint32_t>(tick), static_cast<Replay_event_kind>(kind)});
  }
  return true;
}

bool read_checks(Reader& body, Replay& replay, std::string& why) {
  const uint64_t ticks = replay.tick_count();
  uint64_t count = 0;
  if (!body.number_up_to(most_entries, count)) {
    return fail(why, "its check values are damaged");
  }
  uint64_t last_tick = 0;
  for (uint64_t i = 0; i < count; ++i) {
    Check_value check{};
    uint64_t tick = 0;
    // Unlike events, check values must have strictly rising ticks. As last_tick starts at 0, this
    // refuses tick 0 as well.
    if (!body.number_up_to(ticks, tick) || tick <= last_tick || !body.signed_32(check.points) ||
        !body.signed_32(check.energy) || !body.signed_32(check.x) || !body.signed_32(check.y) ||
        !body.signed_32(check.progress) || !body.fixed(check.objects, 8)) {
      return fail(why, "its check values are damaged");
    }
    last_tick = tick;
    check.tick = static_cast<uint32_t>(tick);
    replay.checks.push_back(check);
  }
  return true;
}

// The last section: nothing may follow it but the check sum.
bool read_outcome(Reader& body, Replay& replay, std::string& why) {
  uint8_t end = 0;
  uint64_t outcome_ticks = 0;
  // The tick count is stored twice, here and as the sum of the runs, and both must agree. The ends
  // 1 to 3 are those of Replay_end.
  if (!body.byte(end) || end < 1 || end > 3 || !body.number(outcome_ticks) ||
      outcome_ticks != replay.tick_count() || !body.signed_32(replay.outcome.points) ||
      !body.signed_32(replay.outcome.energy) || !body.signed_32(replay.outcome.score) ||
      !body.done()) {
    return fail(why, "its outcome is damaged");
  }
  replay.outcome.end = static_cast<Replay_end>(end);
  replay.outcome.ticks = static_cast<uint32_t>(outcome_ticks);
  return true;
}

}  // namespace

bool decode_replay(const std::string& bytes, Replay& replay, std::string& why) {
  // Clears what an earlier decode left, as the readers append to the lists. After a failure the
  // replay may be partly filled and should not be used.
  replay = Replay{};
  if (!read_frame(bytes, why)) {
    return false;
  }
  // The body ends before the check sum, which is what done() in read_outcome() measures against.
  // The && chain stops at the first bad section, so `why` keeps that section's message. The runs
  // must come before events, checks and outcome, which rely on tick_count().
  Reader body(bytes, bytes.size() - 8);
  return read_header(body, replay, why) && read_runs(body, replay, why) &&
         read_events(body, replay, why) && read_checks(body, replay, why) &&
         read_outcome(body, replay, why);
}

bool read_replay_file(const std::string& path, Replay& replay, std::string& why) {
  if (!is_regular_file(path)) {
    return fail(why, path_taken(path) ? "it is not a file" : "there is no such file");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return fail(why, "it cannot be opened");
  }
  std::string bytes;
  char chunk[65536];
  // The last, shorter chunk makes read() fail but still leaves its bytes, so gcount() decides. The
  // read after it gets nothing and ends the loop.
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    bytes.append(chunk, static_cast<size_t>(file.gcount()));
    // Checked chunk by chunk, so a huge file is given up at most one chunk past the limit and
    // never loaded whole.
    if (bytes.size() > largest_file) {
      return fail(why, "it is far too large for a replay");
    }
  }
  // Reaching the end sets only the eof and fail bits; bad() marks a real read error, which would
  // otherwise be reported as a damaged replay.
  if (file.bad()) {
    return fail(why, "it cannot be read");
  }
  return decode_replay(bytes, replay, why);
}
