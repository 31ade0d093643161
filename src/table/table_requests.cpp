/*
 * Builds the paths of the world table's requests and starts each as a background HTTP call, which
 * the caller owns and polls. Numbers go into a path as decimal text and a player's name only after
 * table_player_name has passed it.
 */
#include "table/table_requests.h"

#include <algorithm>

#include "base/table_address.h"
#include "platform/ground/sleep.h"

namespace {

std::unique_ptr<Http_call> get(const std::string& address, const std::string& path) {
  return start_http_call("GET", table_url(address, path));
}

// A call that fails at once, for a name the table would not take.
std::unique_ptr<Http_call> no_call() {
  // The empty address stands for the failure, so a caller has a call to poll in either case.
  return start_http_call("GET", "");
}

}  // namespace

bool table_player_name(const std::string& name) {
  // Plain comparisons, free of the locale: "ANNA" passes, while "Anna", "ANNA2" and "" do not.
  return !name.empty() && name.size() <= 13 &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::unique_ptr<Http_call> send_flight_call(const std::string& address, const std::string& player,
                                            const std::string& bytes) {
  if (!table_player_name(player)) {
    return no_call();
  }
  return start_http_call("POST", table_url(address, "/api/flights?player=" + player), bytes);
}

std::unique_ptr<Http_call> flight_call(const std::string& address, int64_t id) {
  return get(address, "/api/flights/" + std::to_string(id));
}

std::unique_ptr<Http_call> replay_call(const std::string& address, int64_t id) {
  return get(address, "/api/flights/" + std::to_string(id) + "/replay");
}

std::unique_ptr<Http_call> board_call(const std::string& address, int mission, int difficulty,
                                      int limit) {
  // Zero has a word of its own in the query: mission 0, difficulty 0 and limit 10 give
  // mission=total&difficulty=all&limit=10.
  const std::string board = mission == 0 ? "total" : std::to_string(mission);
  const std::string level = difficulty == 0 ? "all" : std::to_string(difficulty);
  return get(address, "/api/table?mission=" + board + "&difficulty=" + level +
                          "&limit=" + std::to_string(limit));
}

std::unique_ptr<Http_call> player_call(const std::string& address, const std::string& player) {
  if (!table_player_name(player)) {
    return no_call();
  }
  return get(address, "/api/players/" + player);
}

Http_answer wait_for_answer(Http_call& call) {
  while (!call.done()) {
    // Looks every 5 ms, without spinning; the loop has no time limit of its own.
    sleep_until_us(monotonic_us() + 5000);
  }
  return call.answer();
}
