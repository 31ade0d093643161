/*
 * Checks which addresses flight_replay_url turns into the address of a replay, and which it
 * refuses with a reason, and what web_address takes for an address at all.
 */
#include "table/flight_address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What stands before the flight is kept: /velmo/42 gives /velmo/api/flights/42/replay. A watch=
// query counts only under /play, and 042 is refused for its leading zero.
TEST(Flight_address_test, EveryFormOfAFlightsAddressGivesTheAddressOfItsReplay) {
  const struct {
    const char* given;
    const char* url;  // "" where it names no flight
  } cases[] = {
      {"http://h:8090/api/flights/42/replay", "http://h:8090/api/flights/42/replay"},
      {"https://h/velmo/api/flights/42/replay", "https://h/velmo/api/flights/42/replay"},
      {"http://h:8090/play/watch/42.vrp", "http://h:8090/play/watch/42.vrp"},
      {"http://h:8090/play/?watch=42.vrp", "http://h:8090/play/watch/42.vrp"},
      {"http://h:8090/play?watch=42.vrp", "http://h:8090/play/watch/42.vrp"},
      {"http://h:8090/42", "http://h:8090/api/flights/42/replay"},
      {"HTTP://h/velmo/42", "HTTP://h/velmo/api/flights/42/replay"},
      {"http://h:8090", ""},
      {"http://h:8090/", ""},
      {"http://h:8090/042", ""},
      {"http://h:8090/api/flights/x/replay", ""},
      {"http://h:8090/play/?watch=../../etc.vrp", ""},
      {"http://h:8090/play/?watch=4%0a2.vrp", ""},
      {"http://h:8090/?watch=42.vrp", ""},
      {"http://user@h/42", ""},
      {"http://h/a b/42", ""},
      {"ftp://h/42", ""},
      {"h/42", ""},
      {"http://1234567890123456789", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    std::string url;
    std::string why;
    const bool read = flight_replay_url(c.given, url, why);
    // An empty url in the table stands for a refusal, and a refusal must come with words to show.
    EXPECT_EQ(read, c.url[0] != '\0') << why;
    if (read) {
      EXPECT_EQ(url, c.url);
    } else {
      EXPECT_NE(why, "");
    }
  }
  // The scheme may be in capitals or small letters, but both slashes are needed, and a path to a
  // local file is no address.
  EXPECT_TRUE(web_address("Https://h"));
  EXPECT_FALSE(web_address("data/replays/a.vrp"));
  EXPECT_FALSE(web_address("http:/h"));
}

}  // namespace
