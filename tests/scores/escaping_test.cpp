// Texts from players and from the store are data wherever they are shown: the page escapes
// them, the JSON library writes them quoted.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scores/http/json_views.h"
#include "scores/http/page.h"

namespace {

// Holds all five characters that HTML needs escaped, a ready-made entity, and the backslash and
// newline that only JSON has to escape, so one text serves the page tests and the JSON tests.
const std::string hostile = "<script>alert('x')</script>\"&amp;\\\n";

// Escaping is not skipped for text that already looks like an entity: the input &amp; must come
// out as &amp;amp;, or a player's literal text would be shown as a bare ampersand.
TEST(Escaping, TheFiveCharactersOfHtmlAreWrittenAsEntities) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"ALPHA", "ALPHA"},
      {"<b>", "&lt;b&gt;"},
      {"a & b", "a &amp; b"},
      {"&amp;", "&amp;amp;"},
      {"\"quoted\"", "&quot;quoted&quot;"},
      {"it's", "it&#39;s"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(html_escape(c.text), c.written) << c.text;
  }
}

TEST(Escaping, ThePageShowsNoTextOfAPlayerAsMarkup) {
  Page_board board{"Totals <i>", "note & more", {0, 0}, {}};
  Table_entry entry;
  entry.rank = 1;
  entry.player = hostile;
  entry.score = 7900;
  entry.id = 12;
  entry.difficulty = 2;
  entry.game_speed = 9;
  entry.when_ms = 1798000000000;
  // Position gives the mission: 11 is the flight of mission 1 and 12 that of mission 2, and each
  // must get a watch link of its own below.
  entry.flights = {11, 12};
  board.page.entries = {entry};
  board.page.count = 1;
  const std::string page = tables_page({board}, 0, {});
  EXPECT_EQ(page.find("<script"), std::string::npos) << "the page has no script at all";
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  // The expected text stops before the backslash and newline of the hostile name, which have no
  // entity among the five.
  EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&quot;&amp;amp;"),
            std::string::npos);
  EXPECT_NE(page.find("Totals &lt;i&gt;"), std::string::npos);
  EXPECT_NE(page.find("href=\"/play/?watch=11.vrp\""), std::string::npos) << "mission 1's flight";
  EXPECT_NE(page.find("href=\"/play/?watch=12.vrp\""), std::string::npos) << "mission 2's flight";
  EXPECT_NE(page.find(">medium<"), std::string::npos);
}

TEST(Escaping, JsonHoldsAnyTextAsAStringThatReadsBackTheSame) {
  // Parsing the body back, instead of comparing its bytes, leaves the writer free to choose its
  // escapes as long as the text survives.
  const nlohmann::json read = nlohmann::json::parse(error_body(hostile));
  EXPECT_EQ(read.at("error"), hostile);
  // Bytes that are no UTF-8 (a reason could quote a file's) still make valid JSON.
  const std::string broken = "before \xff\xfe after";
  // The library's default dump throws on invalid UTF-8, so this fails if the body is written that
  // way. Only the word after the bad bytes is looked for, which leaves open what stands in their
  // place.
  const nlohmann::json replaced = nlohmann::json::parse(error_body(broken));
  EXPECT_NE(replaced.at("error").get<std::string>().find("after"), std::string::npos);
}

TEST(Flight_json, FiguresAreTheServersOwnFlightsAndNullBeforeIt) {
  Flight_record flight;
  flight.id = 3;
  flight.player = "ALPHA";
  flight.state = Flight_state::flying;
  flight.submitted_ms = 1798000000123;
  flight.verdict.score = 5000;  // whatever a store holds before the verdict
  nlohmann::json shown = flight_json(flight);
  EXPECT_EQ(shown.at("state"), "queued") << "a flight being flown is still waiting";
  for (const char* figure : {"end", "ticks", "enemies", "energy", "score", "reason",
                             "first_mismatch_tick", "verified_at"}) {
    EXPECT_TRUE(shown.at(figure).is_null()) << figure;
  }
  // 1798000000123 is milliseconds since 1970 in UTC; the last three digits must survive as .123.
  EXPECT_EQ(shown.at("submitted"), "2026-12-23T04:26:40.123Z");

  flight.state = Flight_state::rejected;
  flight.verified_at_ms = 1798000001000;
  flight.verdict.end = "abandoned";
  flight.verdict.ticks = 301;
  flight.verdict.reason = hostile;
  flight.verdict.first_mismatch_tick = 300;
  shown = flight_json(flight);
  EXPECT_EQ(shown.at("state"), "rejected");
  EXPECT_EQ(shown.at("reason"), hostile);
  EXPECT_EQ(shown.at("first_mismatch_tick"), 300);
  EXPECT_EQ(shown.at("ticks"), 301);
  // This is the 5000 stored before the verdict: the same field was null while the flight was
  // flying and shows once the state is rejected.
  EXPECT_EQ(shown.at("score"), 5000);

  flight.state = Flight_state::verified;
  flight.verdict.verified = true;
  // An empty reason and tick 0 stand for nothing to report on a verified flight, and must show as
  // null, not as "" and 0.
  flight.verdict.reason.clear();
  flight.verdict.first_mismatch_tick = 0;
  shown = flight_json(flight);
  EXPECT_TRUE(shown.at("reason").is_null());
  EXPECT_TRUE(shown.at("first_mismatch_tick").is_null());
}

}  // namespace
