/*
 * Turns the store's records into the JSON that the API answers with. The two lists, a table's page
 * and a player's boards, build their rows with the same entry_json, so an entry has the same
 * fields in both; a player's row gets its board added. A flight's fields are always present, with
 * null where there is no figure to show. Times go through iso_time, so they share one form in UTC.
 */
#include "scores/http/json_views.h"

#include <cstdio>
#include <ctime>

namespace {

nlohmann::json entry_json(const Table_entry& entry) {
  return {{"rank", entry.rank},
          {"player", entry.player},
          {"score", entry.score},
          {"id", entry.id},
          {"difficulty", entry.difficulty},
          {"game_speed", entry.game_speed},
          {"when", iso_time(entry.when_ms)},
          {"flights", entry.flights}};
}

// The board's mission as the table's address names it.
nlohmann::json mission_json(int mission) {
  return mission == 0 ? nlohmann::json("total") : nlohmann::json(mission);
}

}  // namespace

// Whole seconds go through the calendar and the remainder is added as three digits: 1000123 is
// 1000 seconds and 123 ms, so 1970-01-01T00:16:40.123Z.
std::string iso_time(int64_t unix_ms) {
  const std::time_t seconds = static_cast<std::time_t>(unix_ms / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[40];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  char millis[8];
  std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(unix_ms % 1000));
  return std::string(text, length) + millis;
}

nlohmann::json flight_json(const Flight_record& flight) {
  // Only these two states carry a verdict; in any other the verdict's fields are shown as null,
  // not as the zeros or empty strings they may hold.
  const bool flown =
      flight.state == Flight_state::verified || flight.state == Flight_state::rejected;
  const Verdict& verdict = flight.verdict;
  // A json value, so that both branches of each choice below have the same type.
  const nlohmann::json none = nullptr;
  // The reason and the first mismatch are for rejected flights only. A mismatch tick of 0 means
  // there is none, so it is shown as null as well.
  const bool rejected = flight.state == Flight_state::rejected;
  return {
      {"id", flight.id},
      {"player", flight.player},
      // A flight being flown is still waiting for its verdict.
      {"state", flown ? state_name(flight.state) : state_name(Flight_state::queued)},
      {"mission", flight.mission},
      {"difficulty", flight.difficulty},
      {"game_speed", flight.game_speed},
      {"end", flown && !verdict.end.empty() ? nlohmann::json(verdict.end) : none},
      {"ticks", flown ? nlohmann::json(verdict.ticks) : none},
      {"enemies", flown ? nlohmann::json(verdict.enemies) : none},
      {"energy", flown ? nlohmann::json(verdict.energy) : none},
      {"score", flown ? nlohmann::json(verdict.score) : none},
      {"reason", rejected ? nlohmann::json(verdict.reason) : none},
      {"first_mismatch_tick", rejected && verdict.first_mismatch_tick != 0
                                  ? nlohmann::json(verdict.first_mismatch_tick)
                                  : none},
      {"rules", flown ? nlohmann::json(verdict.rules) : none},
      {"game_version", flown ? nlohmann::json(verdict.game_version) : none},
      {"submitted", iso_time(flight.submitted_ms)},
      {"verified_at", flown ? nlohmann::json(iso_time(flight.verified_at_ms)) : none},
  };
}

nlohmann::json table_json(const Table_page& page) {
  // Made an array from the start: a default json value is null, and a table without entries would
  // be written as null instead of [].
  nlohmann::json entries = nlohmann::json::array();
  for (const Table_entry& entry : page.entries) {
    entries.push_back(entry_json(entry));
  }
  // An empty `next` means there is no further page, which a client sees as null.
  return {{"entries", std::move(entries)},
          {"count", page.count},
          {"next", page.next.empty() ? nlohmann::json(nullptr) : nlohmann::json(page.next)}};
}

nlohmann::json player_json(const std::string& name,
                           const std::vector<std::pair<Board, Table_entry>>& entries) {
  nlohmann::json boards = nlohmann::json::array();
  for (const auto& [board, entry] : entries) {
    nlohmann::json shown = entry_json(entry);
    // Mission 0 and difficulty 0 stand for the boards that span all of them, so they go out as the
    // words "total" and "all"; other values stay numbers.
    shown["board"] = {{"mission", mission_json(board.mission)},
                      {"difficulty", board.difficulty == 0 ? nlohmann::json("all")
                                                           : nlohmann::json(board.difficulty)}};
    boards.push_back(std::move(shown));
  }
  return {{"player", name}, {"entries", std::move(boards)}};
}

std::string error_body(const std::string& error) {
  // Whatever the text holds, the JSON library writes it escaped (and bytes that are no UTF-8 as
  // the replacement character, rather than failing).
  return nlohmann::json{{"error", error}}.dump(-1, ' ', false,
                                               nlohmann::json::error_handler_t::replace);
}
