#pragma once

#include <string>

// A flight on a world table, named by an address where a replay file could be named
// (`velmo --replay ADDRESS`). These name flight 42 of the table at http://HOST:8090:
//   http://HOST:8090/api/flights/42/replay     the table's own address of its replay
//   http://HOST:8090/play/watch/42.vrp         where its page watches it
//   http://HOST:8090/play/?watch=42.vrp        its page watching it
//   http://HOST:8090/42                        the table's address and the flight's id
// with https:// as well, and a table served under a path of its own (http://HOST/velmo/42).

// Whether `given` is a web address rather than a file's name: it starts with http:// or https://
// (in any case). A file of such a name is read as ./http://..., say.
bool web_address(const std::string& given);

// The address of the replay of the flight `given` names, or false with what is wrong in `why`.
bool flight_replay_url(const std::string& given, std::string& url, std::string& why);
