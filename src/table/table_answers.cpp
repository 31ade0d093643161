/*
 * Reads the table's JSON answers into plain structures. Each reader parses the body, refuses
 * anything but an object and fetches fields through helpers that check type and range and leave
 * their target alone on failure. The readers of flights, boards and places fill a local copy and
 * hand it over only when all that is required was there, so a refused answer leaves the caller's
 * value as it was.
 */
#include "table/table_answers.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The body as JSON, or a discarded value when it is none (never an exception).
Json parsed(const std::string& body) {
  // The last argument turns exceptions off. A discarded value is no object, so the readers'
  // is_object test refuses a broken body too.
  return Json::parse(body, nullptr, false);
}

// A whole number within [lowest, highest] at `name` of `object`, or false.
bool number_at(const Json& object, const char* name, int64_t lowest, int64_t highest,
               int64_t& value) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number_integer()) {
    return false;
  }
  // The parser holds whole numbers from 0 up as unsigned. One above INT64_MAX is brought down to
  // it before the cast, as it would turn negative otherwise: 9223372036854775808 becomes
  // INT64_MAX, which is then refused as an id for being over most_id.
  const int64_t read =
      found->is_number_unsigned()
          ? static_cast<int64_t>(std::min<uint64_t>(found->get<uint64_t>(), uint64_t{INT64_MAX}))
          : found->get<int64_t>();
  if (read < lowest || read > highest) {
    return false;
  }
  value = read;
  return true;
}

bool int_at(const Json& object, const char* name, int lowest, int highest, int& value) {
  int64_t read = 0;
  if (!number_at(object, name, lowest, highest, read)) {
    return false;
  }
  // Nothing is lost in the cast, since the number lies between two ints.
  value = static_cast<int>(read);
  return true;
}

// A string at `name`, or "" when there is none.
std::string text_at(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// 18 nines, the largest id of 18 digits, which is as long as flight addresses and the sent record
// accept.
constexpr int64_t most_id = 999999999999999999;
constexpr int64_t most_count = INT64_MAX;

}  // namespace

bool read_flight_id(const std::string& body, int64_t& id) {
  const Json answer = parsed(body);
  return answer.is_object() && number_at(answer, "id", 1, most_id, id);
}

bool read_table_flight(const std::string& body, Table_flight& flight) {
  const Json answer = parsed(body);
  if (!answer.is_object()) {
    return false;
  }
  Table_flight read;
  read.state = text_at(answer, "state");
  // A state outside these three refuses the whole answer, as does a missing one, which reads as
  // "".
  if (read.state != "queued" && read.state != "verified" && read.state != "rejected") {
    return false;
  }
  if (!int_at(answer, "mission", 1, 2, read.mission) ||
      !int_at(answer, "difficulty", 1, 3, read.difficulty)) {
    return false;
  }
  // Null until flown.
  int_at(answer, "score", INT32_MIN, INT32_MAX, read.score);
  // The result is not looked at: a value that is missing, null or out of range leaves the field as
  // Table_flight sets it up.
  int_at(answer, "first_mismatch_tick", 0, INT32_MAX, read.first_mismatch_tick);
  read.reason = text_at(answer, "reason");
  read.end = text_at(answer, "end");
  flight = read;
  return true;
}

bool read_table_board(const std::string& body, Table_board& board) {
  const Json answer = parsed(body);
  if (!answer.is_object()) {
    return false;
  }
  const auto entries = answer.find("entries");
  Table_board read;
  if (entries == answer.end() || !entries->is_array() ||
      !number_at(answer, "count", 0, most_count, read.count)) {
    return false;
  }
  for (const Json& entry : *entries) {
    Table_line line;
    // Rank, score and id are required, and one entry without them refuses the whole board. The
    // player, difficulty and game speed below may be missing.
    if (!entry.is_object() || !number_at(entry, "rank", 1, most_count, line.rank) ||
        !number_at(entry, "score", INT64_MIN, INT64_MAX, line.score) ||
        !number_at(entry, "id", 1, most_id, line.id)) {
      return false;
    }
    line.player = text_at(entry, "player");
    int_at(entry, "difficulty", 1, 3, line.difficulty);
    int_at(entry, "game_speed", 1, 10, line.game_speed);
    read.lines.push_back(line);
  }
  board = read;
  return true;
}

bool read_table_places(const std::string& body, std::vector<Table_place>& places) {
  const Json answer = parsed(body);
  if (!answer.is_object()) {
    return false;
  }
  const auto entries = answer.find("entries");
  if (entries == answer.end() || !entries->is_array()) {
    return false;
  }
  std::vector<Table_place> read;
  for (const Json& entry : *entries) {
    Table_place place;
    if (!entry.is_object() || !number_at(entry, "rank", 1, most_count, place.rank) ||
        !number_at(entry, "score", INT64_MIN, INT64_MAX, place.score)) {
      return false;
    }
    const auto board = entry.find("board");
    if (board == entry.end() || !board->is_object()) {
      return false;
    }
    // Each of the two is either a word or a number. For mission 2 with difficulty "all", the
    // mission must read as a number from 1 to 2, while place.difficulty keeps the value it starts
    // with; a "total" does the same for place.mission.
    const bool total = text_at(*board, "mission") == "total";
    const bool every = text_at(*board, "difficulty") == "all";
    if ((!total && !int_at(*board, "mission", 1, 2, place.mission)) ||
        (!every && !int_at(*board, "difficulty", 1, 3, place.difficulty))) {
      return false;
    }
    read.push_back(place);
  }
  places = read;
  return true;
}

std::string read_table_error(const std::string& body) {
  const Json answer = parsed(body);
  // "" stands both for a body that is no object and for one without an error text.
  return answer.is_object() ? text_at(answer, "error") : "";
}
