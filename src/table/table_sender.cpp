/*
 * Keeps a line of flights, posts them one at a time, and follows the flight just flown to its
 * verdict and rank. tend_table drives it: a finished post goes to answered(), which settles the
 * outbox and the report, start_next() posts the next in line, and follow() asks for the verdict
 * and then the rank. They share the state below without locks, so calls into it must not overlap.
 */
#include "table/table_sender.h"

#include <cstdio>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "base/preferences.h"
#include "platform/files/files.h"
#include "platform/ground/sleep.h"
#include "replay/replay_file.h"
#include "table/outbox.h"
#include "table/sent_record.h"
#include "table/table_answers.h"
#include "table/table_requests.h"
#include "ui/text.h"

namespace {

// How often a flight the table has queued is asked after, and for how long.
constexpr int64_t ask_every_us = 500 * 1000;
// Counted from the moment the table has the flight; with at least 500 ms between questions, that
// makes 60 of them at the most.
constexpr int64_t follow_us = 30 * 1000 * 1000;

// The outbox file of the flight just flown, to tell its answer from the others'.
std::string followed_file;

struct Waiting {
  Outbox_flight flight;
  // The bytes, when they are known already (the flight just flown: its outbox file may not
  // have been written).
  std::optional<std::string> bytes;
};

struct Posting {
  Waiting waiting;
  // Set whenever a Posting is made, so tend_table uses it without a null check.
  std::unique_ptr<Http_call> call;
  // Whether it is the flight just flown, whose report follows it: asked when its answer comes,
  // since another flight flown meanwhile takes the report over.
  bool followed() const { return waiting.flight.file == followed_file; }
};

// The flight just flown, once the table has it: its verdict, then its rank.
struct Following {
  // A copy, because the posting it comes from is gone by the time the places are asked for.
  std::string player;
  // After this no new question about the verdict goes out, but the answer to one already asked is
  // still read.
  int64_t until_us = 0;
  int64_t next_ask_us = 0;
  std::unique_ptr<Http_call> flight;
  std::unique_ptr<Http_call> places;
  std::unique_ptr<Http_call> board;
};

// The front goes next: the flight just flown is pushed there, the outbox's flights go to the back.
std::deque<Waiting> waiting;
std::optional<Posting> posting;
std::optional<Following> following;
Flight_report report;

// Looked up at each use, so a change of the preferences counts from the next pass on.
bool sending_on() {
  return preferences.send_flights && !preferences.world_table.empty();
}

// A flight stays in the outbox until its answer is settled, so a new look at the outbox finds it
// again; this keeps it from being lined up twice.
bool on_its_way(const std::string& file) {
  if (posting && posting->waiting.flight.file == file) {
    return true;
  }
  for (const Waiting& w : waiting) {
    if (w.flight.file == file) {
      return true;
    }
  }
  return false;
}

void tell(const std::string& line) {
  std::fprintf(stderr, "velmo: %s\n", line.c_str());
  std::fflush(stderr);
}

void start_next() {
  // Passes over flights that cannot be read, until one is posted or the line is empty.
  while (!waiting.empty() && !posting) {
    Waiting next = std::move(waiting.front());
    waiting.pop_front();
    std::string bytes;
    if (next.bytes) {
      bytes = *next.bytes;
    } else if (!read_outbox_flight(next.flight, bytes)) {
      continue;  // gone, or set aside as damaged
    }
    // Made before `next` is moved into the posting, since it still reads the player's name from
    // it.
    auto call = send_flight_call(preferences.world_table, next.flight.player, bytes);
    posting = Posting{std::move(next), std::move(call)};
  }
}

// The flight has reached the table (or is there already): out of the outbox, into the record.
void arrived(const Posting& sent, int64_t id) {
  take_out_of_outbox(sent.waiting.flight);
  record_sent({sent.waiting.flight.replay, id});
  // Older flights from the outbox are settled just the same, but leave the report alone.
  if (sent.followed()) {
    report.stage = Flight_report::Stage::queued;
    report.id = id;
    following = Following{};
    following->player = sent.waiting.flight.player;
    following->until_us = monotonic_us() + follow_us;
  }
}

void answered(const Http_answer& answer) {
  // Moved out and cleared first, so that the same pass of tend_table can post the next flight;
  // `file` below refers into `sent`, which must live to the end.
  Posting sent = std::move(*posting);
  posting.reset();
  const std::string& file = sent.waiting.flight.file;
  int64_t id = 0;
  const bool with_id = read_flight_id(answer.body, id);
  // The id is needed for the record. A 202 without a readable one falls through to the last case
  // and is kept.
  if ((answer.status == 202 || answer.status == 409) && with_id) {
    if (answer.status == 409) {
      tell("the world table has " + file + " already, as flight " + std::to_string(id) +
           "; it leaves the outbox");
    }
    arrived(sent, id);
    return;
  }
  // 408 and 429 may pass with time, so they are kept like a 503 or no answer at all; a 400 would
  // come back the same at every try.
  const bool for_good =
      answer.status >= 400 && answer.status < 500 && answer.status != 408 && answer.status != 429;
  if (for_good) {
    const std::string reason = drawable_text(read_table_error(answer.body), 160);
    tell("the world table refused " + file + " (" + std::to_string(answer.status) +
         (reason.empty() ? "" : ": " + reason) + "); it leaves the outbox");
    take_out_of_outbox(sent.waiting.flight);
    if (sent.followed()) {
      report.stage = Flight_report::Stage::refused;
      report.reason = reason;
    }
    return;
  }
  // Kept, with every flight after it, for the next round.
  waiting.clear();
  if (sent.followed()) {
    report.stage = Flight_report::Stage::kept;
  }
}

// Goes by report.stage: queued asks for the verdict, verified waits for the places and the board,
// and any other stage ends the following.
void follow() {
  if (!following) {
    return;
  }
  Following& f = *following;
  const int64_t now = monotonic_us();
  if (report.stage == Flight_report::Stage::queued) {
    if (f.flight && f.flight->done()) {
      const Http_answer answer = f.flight->answer();
      f.flight.reset();
      Table_flight flight;
      // Any other answer changes nothing, nor does a flight still queued: the question is asked
      // again until the time is up.
      if (answer.status == 200 && read_table_flight(answer.body, flight)) {
        if (flight.state == "verified") {
          report.stage = Flight_report::Stage::verified;
          report.rank_coming = true;
          f.places = player_call(preferences.world_table, f.player);
          // One line is enough, as only the board's count is used.
          f.board = board_call(preferences.world_table, report.mission, report.difficulty, 1);
        } else if (flight.state == "rejected") {
          report.stage = Flight_report::Stage::rejected;
          report.reason = drawable_text(flight.reason, 160);
        }
      }
      // Counted from the answer, not from the question, so a slow table gets the same pause.
      f.next_ask_us = now + ask_every_us;
    }
    if (report.stage == Flight_report::Stage::queued && !f.flight) {
      if (now >= f.until_us) {
        // The report stays at queued, the last thing known.
        following.reset();
      } else if (now >= f.next_ask_us) {
        f.flight = flight_call(preferences.world_table, report.id);
      }
    }
    return;
  }
  if (report.stage != Flight_report::Stage::verified) {
    following.reset();
    return;
  }
  // Waits for both, so that rank and count appear together. If either answer is no use, its number
  // stays 0 and the following still ends.
  if (f.places && f.places->done() && f.board && f.board->done()) {
    const Http_answer places_answer = f.places->answer();
    const Http_answer board_answer = f.board->answer();
    std::vector<Table_place> places;
    if (places_answer.status == 200 && read_table_places(places_answer.body, places)) {
      for (const Table_place& place : places) {
        // The places also hold totals and sums over every difficulty, marked by 0; only the board
        // of this very mission and difficulty counts.
        if (place.mission == report.mission && place.difficulty == report.difficulty) {
          report.rank = place.rank;
        }
      }
    }
    Table_board board;
    if (board_answer.status == 200 && read_table_board(board_answer.body, board)) {
      report.count = board.count;
    }
    report.rank_coming = false;
    following.reset();
  }
}

}  // namespace

void send_the_outbox() {
  if (!sending_on()) {
    return;
  }
  for (const Outbox_flight& flight : outbox_flights()) {
    if (!on_its_way(flight.file)) {
      // Without bytes: they are read from the outbox when the flight's turn comes.
      waiting.push_back({flight, std::nullopt});
    }
  }
  // Does nothing while a post is out; tend_table carries on from there.
  start_next();
}

bool send_flown(const std::string& player, const std::string& replay_path) {
  if (!sending_on() || replay_path.empty()) {
    return false;
  }
  Waiting flown;
  std::string why;
  Replay replay;
  std::string bytes;
  {
    std::ifstream file = open_regular_file(replay_path, std::ios::in | std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  if (!decode_replay(bytes, replay, why) || replay.outcome.end != Replay_end::completed) {
    return false;
  }
  // Only now is the old report dropped: a flight that was not completed leaves it standing.
  report = Flight_report{};
  report.mission = replay.mission;
  report.difficulty = replay.difficulty;
  following.reset();
  // Without a slash, find_last_of gives npos, and npos + 1 is 0, so the whole path is the name.
  const std::string replay_name = replay_path.substr(replay_path.find_last_of('/') + 1);
  if (!table_player_name(player)) {
    report.stage = Flight_report::Stage::no_name;
    // Otherwise a late answer for an earlier flight would be told as this one's.
    followed_file.clear();
    return true;
  }
  flown.flight = {outbox_name(player, replay_name), player, replay_name};
  if (flown.flight.file.empty()) {
    return false;
  }
  flown.bytes = bytes;
  report.stage = Flight_report::Stage::sending;
  followed_file = flown.flight.file;
  // Kept first, so that the flight outlasts the game ending before the table has it.
  put_in_outbox(flown.flight, bytes);
  // An entry for the same file may be in line from the outbox; the one with its bytes at hand
  // replaces it.
  for (auto w = waiting.begin(); w != waiting.end(); ++w) {
    if (w->flight.file == flown.flight.file) {
      waiting.erase(w);
      break;
    }
  }
  // Before send_the_outbox, whose look through the outbox then finds the flight in line already
  // and does not add it again.
  waiting.push_front(std::move(flown));
  send_the_outbox();
  return true;
}

const Flight_report& flown_report() {
  return report;
}

void tend_table() {
  if (posting && posting->call->done()) {
    answered(posting->call->answer());
  }
  // With sending switched off, a post already out is still settled above, but no new one starts.
  // After a failed post the line is empty, so it is not tried again at every pass.
  if (!posting && sending_on()) {
    start_next();
  }
  follow();
}

bool table_busy() {
  return posting.has_value() || !waiting.empty() || following.has_value();
}

// Only what is in memory goes; the outbox's files and the record stay.
void forget_table_sends() {
  waiting.clear();
  posting.reset();
  following.reset();
  report = Flight_report{};
  followed_file.clear();
}
