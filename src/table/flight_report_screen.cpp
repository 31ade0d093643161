/*
 * Hands a flown replay to the sender and, when send_flown returns true, opens a panel that follows
 * what becomes of it. Each pass of the panel's loop asks for the report as it stands, has
 * flight_report_lines turn it into words and draws only when the words differ from those on the
 * screen. flight_report_lines itself draws nothing and reads no clock, since the time waited is
 * handed to it.
 */
#include "table/flight_report_screen.h"

#include <allegro.h>

#include "platform/ground/sleep.h"
#include "platform/seam.h"
#include "platform/sound/sound.h"
#include "profiles/player.h"
#include "table/table_sender.h"
#include "table/table_words.h"
#include "ui/prompt_box.h"
#include "ui/text.h"

namespace {

// The score panel's box and places.
constexpr int box_left = 100;
constexpr int box_top = 100;
constexpr int box_right = 540;
constexpr int box_bottom = 380;
constexpr int title_x = 150;
constexpr int title_y = 140;
constexpr int line_x = 120;
constexpr int first_line_y = 170;
constexpr int line_step = 20;
// Four lines in steps of 20 from 170 end at 250, just above the hint at 260.
constexpr int most_lines = 4;
constexpr int hint_y = 260;
// 20 pixels are kept free at the right: 540 - 20 - 120 leaves 400 pixels for the characters.
constexpr size_t line_width = (box_right - 20 - line_x) / char_width;

// `text` cut into lines of the panel's width, at blanks where it can be.
void add_wrapped(std::vector<std::string>& lines, const std::string& text) {
  std::string rest = drawable_text(text, line_width * most_lines);
  while (!rest.empty()) {
    if (rest.size() <= line_width) {
      lines.push_back(rest);
      return;
    }
    // The search begins at line_width itself, one past the last character that fits, so a word
    // that ends exactly at the edge still gets its full line.
    size_t cut = rest.rfind(' ', line_width);
    // A blank at the very start would make an empty line, so that case is cut at the full width
    // like a word too long for a line.
    if (cut == std::string::npos || cut == 0) {
      cut = line_width;
    }
    lines.push_back(rest.substr(0, cut));
    // The blank at the cut is dropped, while a cut inside a word loses nothing. Each turn takes at
    // least one character off, so the loop ends.
    rest = rest.substr(cut + (rest[cut] == ' ' ? 1 : 0));
  }
}

}  // namespace

std::vector<std::string> flight_report_lines(const Flight_report& report, int64_t waited_us) {
  using Stage = Flight_report::Stage;
  const std::string flight = flight_name(report.mission, report.difficulty);
  std::vector<std::string> lines;
  switch (report.stage) {
    case Stage::none:
      break;
    case Stage::sending:
    case Stage::queued:
      // Only a queued flight changes its words with time, once 5 seconds have passed. One still
      // being sent says "sending..." for as long as that lasts.
      if (report.stage == Stage::queued && waited_us >= report_patience_us) {
        add_wrapped(lines, "Sent: the table will show it once verified");
      } else {
        add_wrapped(lines, flight + ": sending...");
      }
      break;
    case Stage::verified: {
      const std::string rank = rank_words(report.rank, report.count);
      add_wrapped(lines, flight + ": verified" + (rank.empty() ? "" : ", " + rank));
      break;
    }
    case Stage::rejected:
      add_wrapped(lines, flight + ": rejected by the table:");
      add_wrapped(lines, report.reason);
      break;
    case Stage::kept:
      add_wrapped(lines, "Not sent: the table cannot be reached.");
      add_wrapped(lines, "It is kept and sent later.");
      break;
    case Stage::refused:
      add_wrapped(lines, "Not sent: the table refused it:");
      add_wrapped(lines, report.reason);
      break;
    case Stage::no_name:
      add_wrapped(lines, "Not sent: the table takes names of letters A-Z.");
      add_wrapped(lines, "Name the player with 1 in the menu.");
      break;
  }
  // A heading followed by a reason that wraps into four lines makes five, and the last is dropped
  // to keep clear of the hint.
  if (lines.size() > static_cast<size_t>(most_lines)) {
    lines.resize(most_lines);
  }
  return lines;
}

void show_flight_report() {
  draw_prompt_box(screen, box_left, box_top, box_right, box_bottom);
  print_text(screen, title_x, title_y, white(), "WORLD TABLE");
  print_text(screen, line_x, hint_y, white(), "PRESS ENTER TO CONTINUE");
  // The time waited counts from the opening of the panel, not from the sending.
  const int64_t opened = monotonic_us();
  std::vector<std::string> shown;
  bool drawn = false;
  // The ENTER that closed the panel before counts only once it has been let go of.
  bool enter_let_go = false;
  for (;;) {
    seam_poll();
    if (seam_close_requested()) {
      return;
    }
    const bool enter = prompt_key(KEY_ENTER);
    if (enter && enter_let_go) {
      play_sound(Sound::menu_key);
      seam_rest(200);
      return;
    }
    // Once true it stays true. It is set after the test above, so an ENTER held down since before
    // the panel opened does nothing until a pass has seen it up.
    enter_let_go = enter_let_go || !enter;
    const std::vector<std::string> lines =
        flight_report_lines(flown_report(), monotonic_us() - opened);
    // `drawn` lets the first pass draw even when the report has no lines, which would otherwise
    // equal the empty `shown`.
    if (!drawn || lines != shown) {
      // Clears the room of all four lines, since the new words may take fewer lines than the old.
      rectfill(screen, line_x, first_line_y, box_right - 10, first_line_y + most_lines * line_step,
               black());
      for (size_t l = 0; l < lines.size(); ++l) {
        print_text(screen, line_x, first_line_y + static_cast<int>(l) * line_step, white(), "%s",
                   lines[l].c_str());
      }
      shown = lines;
      drawn = true;
    }
  }
}

void send_and_report(const Player& player, const std::string& replay_path) {
  if (send_flown(player.return_name(), replay_path)) {
    show_flight_report();
  }
}
