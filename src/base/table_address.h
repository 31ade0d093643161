#pragma once

#include <string>

struct Preferences;

// The address of the world table the player's flights go to: typed on the settings screen, or
// given for one run in VELMO_SCORES_URL (or to --send as --table). Empty: no table.
//   http://127.0.0.1:8090    https://scores.example.org/velmo
constexpr const char* table_address_variable = "VELMO_SCORES_URL";
constexpr size_t longest_table_address = 120;

// What is wrong with `address` as a table's address, in words; "" when nothing is. It is
// http:// or https:// (in any case), a host (a name, an IPv4 address or a bracketed IPv6 one), a
// port when it has one, and a path of plain characters when it has one: no user name or password,
// no query, no fragment, nothing beyond longest_table_address.
std::string table_address_problem(const std::string& address);

// Whether the settings screen takes `c` into an address: the letters, the digits and
// : / . - _ ~ % [ ].
bool address_character(int c);

// The request `path` ("/api/table?mission=1") of the table at `address`.
std::string table_url(const std::string& address, const std::string& path);

// The host (and port) of `address`, for a line too short for the whole of it.
std::string table_host(const std::string& address);

// Puts the address in VELMO_SCORES_URL, when it is set, in `run` for this run; one that is no
// table's address is said on stderr and left out. Returns whether it was taken.
bool take_table_address_variable(Preferences& run);
