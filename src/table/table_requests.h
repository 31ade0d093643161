#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/http_call.h"

// The requests the game makes of the world table at `address` (base/table_address.h), each made
// in the background (platform/net/http_call.h). Names go into an address only when they are
// names the table takes (1 to 13 letters A-Z); a call that cannot be made is done at once, with
// its failure.

// Whether the table takes `name` for a player's.
bool table_player_name(const std::string& name);

// POST /api/flights?player=NAME with the replay's bytes.
std::unique_ptr<Http_call> send_flight_call(const std::string& address, const std::string& player,
                                            const std::string& bytes);
// GET /api/flights/ID
std::unique_ptr<Http_call> flight_call(const std::string& address, int64_t id);
// GET /api/flights/ID/replay
std::unique_ptr<Http_call> replay_call(const std::string& address, int64_t id);
// GET /api/table?mission=M&difficulty=D&limit=N: mission 0 for the totals, difficulty 0 for
// every difficulty.
std::unique_ptr<Http_call> board_call(const std::string& address, int mission, int difficulty,
                                      int limit);
// GET /api/players/NAME
std::unique_ptr<Http_call> player_call(const std::string& address, const std::string& player);

// For the command line, which has nothing else to do meanwhile: sleeps until the call is done
// (within its own 5 s), and gives its answer. Never for a screen.
Http_answer wait_for_answer(Http_call& call);
