/*
 * Builds the world table's web page as one string of HTML, with its style inside. tables_page
 * writes the frame and navigation and asks section_of for each board, which asks row_of for each
 * entry. Names, titles and notes go through html_escape before they are joined in, because a
 * player's name is text from outside; numbers and fixed words go in as they are. Nothing here
 * reads the store: boards and counts are passed in, and no state is kept between calls.
 */
#include "scores/http/page.h"

#include <ctime>

namespace {

// Indexed by the difficulty number, with 0 for all, so the order matters and an index must be from
// 0 to 3.
const char* const difficulty_names[] = {"all", "easy", "medium", "hard"};

// Small and plain: the tables are the page.
const char* const style = R"css(
:root { color-scheme: dark; --ink: #e8ecf1; --dim: #98a3b3; --line: #2a3240; --gold: #f2c14e; }
* { box-sizing: border-box; }
body { margin: 0; background: #11161e; color: var(--ink);
       font: 15px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, sans-serif; }
header, main, footer { max-width: 1420px; margin: 0 auto; padding: 0 20px; }
header { padding-top: 28px; }
h1 { margin: 0 0 6px; font-size: 26px; letter-spacing: .02em; }
h1 span { color: var(--gold); }
header p { margin: 0 0 14px; color: var(--dim); max-width: 720px; }
nav a { color: var(--dim); text-decoration: none; padding: 3px 10px; border: 1px solid var(--line);
        border-radius: 14px; margin-right: 4px; }
nav a.on { color: #11161e; background: var(--gold); border-color: var(--gold); }
main { display: grid; grid-template-columns: repeat(auto-fit, minmax(440px, 1fr)); gap: 22px;
       padding-top: 22px; padding-bottom: 22px; }
section { background: #171e29; border: 1px solid var(--line); border-radius: 8px;
          padding: 14px 14px 8px; overflow-x: auto; }
h2 { margin: 0; font-size: 17px; }
section p { margin: 2px 0 10px; color: var(--dim); font-size: 13px; }
table { width: 100%; border-collapse: collapse; font-variant-numeric: tabular-nums; }
th { text-align: left; color: var(--dim); font-weight: 500; font-size: 12px;
     border-bottom: 1px solid var(--line); padding: 4px 4px; }
td { padding: 5px 4px; border-bottom: 1px solid #1f2732; white-space: nowrap; }
td.score, th.score { text-align: right; }
td.rank { color: var(--dim); width: 2em; }
tr:first-child td.rank { color: var(--gold); font-weight: 700; }
td.player a { color: var(--ink); text-decoration: none; font-weight: 600; }
td.watch a { color: var(--gold); text-decoration: none; font-size: 13px; margin-right: 6px; }
td.dim { color: var(--dim); font-size: 13px; }
.empty { color: var(--dim); padding: 10px 4px; }
footer { color: var(--dim); font-size: 13px; padding-bottom: 30px; }
footer code { color: var(--ink); }
)css";

// The day is taken in UTC, so it does not depend on the server's time zone: 86400000 ms gives
// 1970-01-02.
std::string date_of(int64_t unix_ms) {
  const std::time_t seconds = static_cast<std::time_t>(unix_ms / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return std::string(text, length);
}

// The id is only digits and needs no escaping. Flight 17 gives the address /play/?watch=17.vrp.
std::string watch_link(int64_t flight, const std::string& label) {
  const std::string id = std::to_string(flight);
  return "<a href=\"/play/?watch=" + id + ".vrp\" title=\"watch flight " + id +
         " in the browser\">" + html_escape(label) + "</a>";
}

std::string row_of(const Page_board& board, const Table_entry& entry) {
  // Escaped once and used twice, in the quoted address and as the link's text; html_escape covers
  // quotes too, so a name cannot end the attribute.
  const std::string name = html_escape(entry.player);
  std::string row = "<tr><td class=\"rank\">" + std::to_string(entry.rank) +
                    "</td><td class=\"player\"><a href=\"/api/players/" + name + "\">" + name +
                    "</a></td><td class=\"score\">" + std::to_string(entry.score) + "</td>";
  // Keeps the index inside difficulty_names: a difficulty outside 1 to 3 is shown as "all".
  const int difficulty = entry.difficulty >= 1 && entry.difficulty <= 3 ? entry.difficulty : 0;
  row += "<td class=\"dim\">" + std::string(difficulty_names[difficulty]) + "</td>";
  row += "<td class=\"dim\" title=\"game speed\">" + std::to_string(entry.game_speed) + "</td>";
  row += "<td class=\"dim\">" + date_of(entry.when_ms) + "</td><td class=\"watch\">";
  if (board.board.mission == 0 && entry.flights.size() == 2) {
    // A total of both missions: each of its two flights, mission 1's first.
    row += watch_link(entry.flights[0], "base") + watch_link(entry.flights[1], "isles");
  } else {
    // Also taken by a total that does not have exactly two flights. An entry without a list of
    // flights links to its own id.
    row += watch_link(entry.flights.empty() ? entry.id : entry.flights[0], "watch");
  }
  return row + "</td></tr>\n";
}

std::string section_of(const Page_board& board) {
  // The count is the board's own figure, not the number of rows drawn, so it may be larger than
  // the rows below it.
  std::string html = "<section><h2>" + html_escape(board.title) + "</h2><p>" +
                     html_escape(board.note) + " · " + std::to_string(board.page.count) +
                     (board.page.count == 1 ? " player" : " players") + "</p>\n";
  // Returns before the table is opened, so an empty board shows a sentence instead of a bare
  // heading row.
  if (board.page.entries.empty()) {
    return html + "<div class=\"empty\">No verified flight yet.</div></section>\n";
  }
  html +=
      "<table><thead><tr><th>#</th><th>player</th><th class=\"score\">score</th>"
      "<th>difficulty</th><th>speed</th><th>sent</th><th></th></tr></thead><tbody>\n";
  for (const Table_entry& entry : board.page.entries) {
    html += row_of(board, entry);
  }
  return html + "</tbody></table></section>\n";
}

}  // namespace

// Makes text fit for both element content and quoted attributes. It goes through the input once,
// so the ampersands it writes are not escaped again: "<b>" becomes "&lt;b&gt;".
std::string html_escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        // Bytes of multi-byte UTF-8 characters match none of the cases and pass unchanged, so such
        // characters stay whole.
        out.push_back(c);
    }
  }
  return out;
}

// `difficulty` only marks the current link in the navigation; it does not filter anything, so the
// caller has to pass boards that match it. They are drawn in the order given.
std::string tables_page(const std::vector<Page_board>& boards, int difficulty,
                        const Flight_counts& counts) {
  std::string html =
      "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>velmo · world table</title><style>";
  html += style;
  html +=
      "</style></head><body>\n<header><h1>velmo <span>world table</span></h1>"
      "<p>Every entry is a flight this server flew again with the game's own rules, and its "
      "score is what that flight scored. A flight flown again proves that its keys give the "
      "score, not that a person pressed them; the game speed of each flight is on show.</p>"
      "<nav>";
  // One link for each name in difficulty_names. The 0 link is the bare "/", while 2 gives
  // "/?difficulty=2"; a `difficulty` outside 0 to 3 leaves every link unmarked.
  for (int d = 0; d <= 3; ++d) {
    html += std::string("<a") + (d == difficulty ? " class=\"on\"" : "") + " href=\"/" +
            (d == 0 ? std::string() : "?difficulty=" + std::to_string(d)) + "\">" +
            difficulty_names[d] + "</a>";
  }
  html += "</nav></header>\n<main>\n";
  for (const Page_board& board : boards) {
    html += section_of(board);
  }
  html += "</main>\n<footer>" + std::to_string(counts.queued) + " waiting · " +
          std::to_string(counts.verified) + " verified · " + std::to_string(counts.rejected) +
          " rejected. Send a flight: <code>POST /api/flights?player=NAME</code> with its .vrp "
          "file; the tables as JSON: <code>/api/table</code>.</footer>\n</body></html>\n";
  return html;
}
