/*
 * Renders a piece to samples. All parts are read into events first, since the length of a piece
 * that does not loop depends on them; then each part is played onto a canvas of its own and added
 * to the mixer with its echo amount, and the shared echo runs once before the level is set. Ticks
 * become samples through sample_at alone, which keeps parts, notes and the loop's end aligned.
 */
#include "sequencer.h"

#include <algorithm>
#include <cmath>

#include "drums.h"
#include "mixer.h"

namespace {

// The part is borrowed from the piece, which must outlive this.
struct Read_part {
  const Part* part;
  std::vector<Event> events;
};

// Every event of the part, sounded: drums struck, notes held for their share of their length,
// chords struck at once or broken into arpeggios.
void play_part(const Read_part& read, int bpm, Canvas& out) {
  const Part& part = *read.part;
  for (const Event& e : read.events) {
    const long start = sample_at(e.tick, bpm);
    if (part.instrument == nullptr) {
      for (int drum : e.keys) {
        play_drum(drum, part.level, start, out);
      }
      continue;
    }
    const Instrument& ins = *part.instrument;
    const int count = static_cast<int>(e.keys.size());
    if (ins.arpeggio_ticks > 0 && count > 1) {
      for (int t = 0, k = 0; t < e.length; t += ins.arpeggio_ticks, ++k) {
        // The keys take turns in the order written, and the last step is cut at the event's end:
        // 12 ticks in steps of 5 last 5, 5 and 2.
        const int end = std::min(e.length, t + ins.arpeggio_ticks);
        const long from = sample_at(e.tick + t, bpm);
        const long held = std::lround((sample_at(e.tick + end, bpm) - from) * ins.gate);
        play_note(ins, e.keys[k % count], part.level, from, held, out);
      }
      continue;
    }
    const long held = std::lround((sample_at(e.tick + e.length, bpm) - start) * ins.gate);
    // Dividing by the root of the count keeps a chord about as loud as one note: each of four keys
    // plays at half the level.
    const double level = part.level / std::sqrt(static_cast<double>(count));
    for (int pitch : e.keys) {
      play_note(ins, pitch, level, start, held, out);
    }
  }
}

// How long a piece that does not loop lasts: until its last note or drum has died away, and
// one repeat of the echo after it.
long one_shot_length(const Piece& piece, const std::vector<Read_part>& parts) {
  long end = 0;
  bool echoes = false;
  for (const Read_part& read : parts) {
    const Instrument* ins = read.part->instrument;
    echoes = echoes || read.part->echo > 0.0;
    for (const Event& e : read.events) {
      long sounds = std::lround(ins ? ins->release * sample_rate : 0.0);
      for (int key : e.keys) {
        if (!ins) {
          sounds = std::max(sounds, std::lround(drum_seconds(key) * sample_rate));
        }
      }
      // A note's tail counts from the end of its full written length, whatever the gate; a drum's
      // counts from its strike.
      const long from = sample_at(ins ? e.tick + e.length : e.tick, piece.beats_per_minute);
      end = std::max(end, from + sounds);
    }
  }
  return end + (echoes ? sample_at(piece.echo_ticks, piece.beats_per_minute) : 0);
}

}  // namespace

long sample_at(long tick, int beats_per_minute) {
  const long per = static_cast<long>(beats_per_minute) * ticks_per_beat;
  // Adding half the divisor rounds to the nearest sample for ticks from zero up: at 120 beats a
  // minute tick 2 falls at 918.75 and gives 919. Durations are taken as the difference of two such
  // positions, so rounding does not pile up.
  return (2 * tick * sample_rate * 60 + per) / (2 * per);
}

std::string render(const Piece& piece, Pcm& out) {
  out.clear();
  std::vector<Read_part> parts;
  std::size_t bars = 0;
  for (const Part& part : piece.parts) {
    parts.push_back({&part, {}});
    const std::string error =
        read_bars(part.bars, part.instrument ? pitch_of : drum_of, parts.back().events);
    if (!error.empty()) {
      return std::string(piece.name) + ", " + part.name + ", " + error;
    }
    if (bars != 0 && part.bars.size() != bars) {
      return std::string(piece.name) + ", " + part.name + ": " + std::to_string(part.bars.size()) +
             " bars, where the others have " + std::to_string(bars);
    }
    bars = part.bars.size();
  }
  const long length =
      piece.loop ? sample_at(static_cast<long>(bars) * ticks_per_bar, piece.beats_per_minute)
                 : one_shot_length(piece, parts);
  Mixer mixer(length, piece.loop);
  for (const Read_part& read : parts) {
    Canvas canvas(length, piece.loop);
    play_part(read, piece.beats_per_minute, canvas);
    mixer.add(canvas, read.part->echo);
  }
  mixer.echo(sample_at(piece.echo_ticks, piece.beats_per_minute), piece.echo_feedback);
  out = piece.loop ? mixer.loop_at(piece.level_db) : mixer.one_shot_at(piece.level_db);
  return {};
}
