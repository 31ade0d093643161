#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scores/store/store.h"

// The API's answers as JSON. Every figure of a flight is the server's own flight's: null until
// it has been flown.

// "2027-01-03T16:02:38.123Z"
std::string iso_time(int64_t unix_ms);

nlohmann::json flight_json(const Flight_record& flight);
nlohmann::json table_json(const Table_page& page);
nlohmann::json player_json(const std::string& name,
                           const std::vector<std::pair<Board, Table_entry>>& entries);
// {"error": ...}, as every refusal of the API says why.
std::string error_body(const std::string& error);
