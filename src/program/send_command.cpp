/*
 * Sends a replay file to a world table and waits for the verdict on it. The file is read and
 * decoded first, so a bad one ends with 2 before an address is looked up or a call made. The bytes
 * go out as they were read; the decoded replay serves to name the flight and find its rank. The id
 * in the table's answer is then used to ask for the verdict until it comes or the time is up.
 */
#include "program/send_command.h"

#include <cstdio>
#include <vector>

#include "base/preferences.h"
#include "base/table_address.h"
#include "platform/files/files.h"
#include "platform/ground/sleep.h"
#include "replay/replay_file.h"
#include "table/table_answers.h"
#include "table/table_requests.h"
#include "table/table_words.h"
#include "ui/text.h"

namespace {

// Both times are in microseconds: 30,000,000 is 30 s and 250,000 a quarter of a second, so a table
// that answers at once is asked about 120 times at most.
constexpr int64_t verdict_wait_us = 30 * 1000 * 1000;
constexpr int64_t ask_every_us = 250 * 1000;
// A replay is a few kilobytes; the table takes none over 64 KiB.
constexpr size_t largest_flight = 64 * 1024;

// The address: --table, then VELMO_SCORES_URL, then the preferences.
std::string address_to_use(const std::string& table) {
  if (!table.empty()) {
    return table;
  }
  // The variable is laid over a local copy of the preferences, and nothing here writes that copy
  // back.
  Preferences run = read_preferences(preferences_file);
  take_table_address_variable(run);
  return run.world_table;
}

bool read_flight(const std::string& path, std::string& bytes, Replay& replay, std::string& why) {
  std::ifstream file = open_regular_file(path, std::ios::in | std::ios::binary);
  if (!file.is_open()) {
    why = "it cannot be read";
    return false;
  }
  // One byte more than the limit is asked for, to tell a full file from one too large: 65,536
  // bytes pass, while a longer file yields 65,537 and is refused. Without the extra byte it would
  // be cut short unnoticed.
  bytes.assign(largest_flight + 1, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer ends the read early, which is the usual case; gcount() gives
  // what really came, and the zero padding is dropped.
  bytes.resize(static_cast<size_t>(file.gcount()));
  if (bytes.size() > largest_flight) {
    why = "it is larger than any replay";
    return false;
  }
  return decode_replay(bytes, replay, why);
}

// The player's rank on the board of the flight's mission and difficulty, as "rank 3 of 120";
// "" when it cannot be told.
std::string rank_of(const std::string& address, const std::string& player, int mission,
                    int difficulty) {
  auto places_call = player_call(address, player);
  auto board = board_call(address, mission, difficulty, 1);
  // Both calls are made before the first wait, so the second need not be held back until the first
  // is answered.
  const Http_answer places_answer = wait_for_answer(*places_call);
  const Http_answer board_answer = wait_for_answer(*board);
  std::vector<Table_place> places;
  Table_board read_board;
  int64_t rank = 0;
  if (places_answer.status == 200 && read_table_places(places_answer.body, places)) {
    // The player's places can cover other missions and difficulties, so both must match; with no
    // match the rank stays 0.
    for (const Table_place& place : places) {
      if (place.mission == mission && place.difficulty == difficulty) {
        rank = place.rank;
      }
    }
  }
  const bool counted =
      board_answer.status == 200 && read_table_board(board_answer.body, read_board);
  // A rank or count that could not be had is passed as 0, so a failed call here costs only the
  // rank words and not the verdict.
  return rank_words(rank, counted ? read_board.count : 0);
}

}  // namespace

int send_command(const std::string& file, const std::string& player, const std::string& table) {
  std::string bytes;
  Replay replay;
  std::string why;
  if (!read_flight(file, bytes, replay, why)) {
    std::fprintf(stderr, "velmo: cannot send %s: %s\n", file.c_str(), why.c_str());
    return 2;
  }
  const std::string address = address_to_use(table);
  if (address.empty()) {
    std::fprintf(stderr,
                 "velmo: cannot send %s: no world table is named (--table URL, %s, or the "
                 "settings' World table)\n",
                 file.c_str(), table_address_variable);
    return 1;
  }
  // The clock starts before the sending, so a slow upload uses up part of the 30 s.
  const int64_t start = monotonic_us();
  auto sending = send_flight_call(address, player, bytes);
  const Http_answer sent = wait_for_answer(*sending);
  int64_t id = 0;
  // 409 counts as success because the table already has the flight and gives its id. A good status
  // without a readable id ends here too, since no verdict could be asked for.
  if ((sent.status != 202 && sent.status != 409) || !read_flight_id(sent.body, id)) {
    const std::string error = drawable_text(read_table_error(sent.body), 300);
    if (sent.status == 0) {
      std::fprintf(stderr, "velmo: the world table at %s cannot be reached (%s)\n", address.c_str(),
                   sent.failure.c_str());
    } else {
      std::fprintf(stderr, "velmo: the world table at %s refused %s (%d%s%s)\n", address.c_str(),
                   file.c_str(), sent.status, error.empty() ? "" : ": ", error.c_str());
    }
    return 1;
  }
  const std::string flight = "flight " + std::to_string(id) + " (" +
                             flight_name(replay.mission, replay.difficulty) + ")" +
                             (sent.status == 409 ? ", on the table already" : "");
  // Its verdict, once the table has flown it again.
  Table_flight verdict;
  // The table is asked at least once, even when sending took the whole 30 s. A failed or
  // unreadable answer leaves `verdict` as it was and is simply tried again. The time is checked
  // only after an answer, so a slow last call can run past the limit.
  while (true) {
    auto asking = flight_call(address, id);
    const Http_answer answer = wait_for_answer(*asking);
    Table_flight read;
    if (answer.status == 200 && read_table_flight(answer.body, read)) {
      verdict = read;
    }
    if (verdict.state == "verified" || verdict.state == "rejected" ||
        monotonic_us() - start >= verdict_wait_us) {
      break;
    }
    // The pause is counted from after the answer, so a slow table is not asked again the moment it
    // replies.
    sleep_until_us(monotonic_us() + ask_every_us);
  }
  if (verdict.state == "verified" && verdict.end != "completed") {
    // Only completed flights are ranked.
    std::printf("%s: verified, %s: only completed flights are ranked\n", flight.c_str(),
                drawable_text(verdict.end, 20).c_str());
    return 0;
  }
  if (verdict.state == "verified") {
    const std::string rank = rank_of(address, player, replay.mission, replay.difficulty);
    std::printf("%s: verified%s%s\n", flight.c_str(), rank.empty() ? "" : ", ", rank.c_str());
    return 0;
  }
  // Any other state at the end of the wait, an empty one included, falls through to the last
  // message and returns 0: the table has the flight, only the verdict is still to come.
  if (verdict.state == "rejected") {
    const std::string reason = drawable_text(verdict.reason, 300);
    std::printf("%s: rejected: %s", flight.c_str(), reason.c_str());
    // Tick 0 stands for no mismatch tick given, and is left out.
    if (verdict.first_mismatch_tick != 0) {
      std::printf(" (first differs in tick %d)", verdict.first_mismatch_tick);
    }
    std::printf("\n");
    return 1;
  }
  std::printf("%s: sent; the table will show it once verified\n", flight.c_str());
  return 0;
}
