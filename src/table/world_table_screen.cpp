/*
 * Shows the world table's boards with the player's rank, and plays the top flight of a board on
 * request. World_table starts its calls for the boards and the places when it is made; the loop in
 * world_table_screen then polls the keys and take_answers(), and draws only after a change. Each
 * Fetch holds a call until its answer is read, and status() and own_rank() put what it found into
 * words. A flight is watched from inside take_answers(), so the loop stands still until it ends.
 */
#include "table/world_table_screen.h"

#include <allegro.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/game_state.h"
#include "base/pictures.h"
#include "base/preferences.h"
#include "base/random.h"
#include "base/table_address.h"
#include "platform/seam.h"
#include "platform/sound/music.h"
#include "platform/sound/sound.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "table/table_answers.h"
#include "table/table_requests.h"
#include "table/table_words.h"
#include "ui/pad_keys.h"
#include "ui/panel.h"
#include "ui/screen_panel.h"
#include "ui/text.h"

namespace {

// a or b leave as ENTER does, the d-pad goes from board to board, x watches as W does.
constexpr Pad_key table_keys[] = {{pad_a, KEY_ENTER},
                                  {pad_b, KEY_ENTER},
                                  {pad_way_left, KEY_LEFT},
                                  {pad_way_right, KEY_RIGHT},
                                  {pad_x, KEY_W}};

// Both the limit asked of the table and the most lines drawn.
constexpr int board_lines = 10;
constexpr int title_y = 10;
constexpr int address_y = 25;
constexpr int heading_y = 45;
constexpr int first_line_y = 60;
// Ten lines reach down to 60 + 9 * 13 = 177, clear of own_rank_y.
constexpr int line_step = 13;
constexpr int own_rank_y = 197;
constexpr int status_y = 215;
constexpr int keys_y = 240;

// THE BASE, ISLES, then the totals, each over every difficulty.
constexpr int board_missions[] = {1, 2, 0};
// Must match the length of board_missions: one index serves both it and boards_.
constexpr int board_count = 3;

Flight_watcher watcher = nullptr;

// A board, or the player's places, as it is being fetched.
template <typename Answer>
struct Fetch {
  // Null when no call was made or its answer has been taken; status() takes a call that is set for
  // one still out.
  std::unique_ptr<Http_call> call;
  bool got = false;
  bool failed = false;
  bool unreached = false;  // failed without an answer at all
  Answer answer{};

  // Takes the answer once it has come; true when that changed anything.
  bool take(bool (*read)(const std::string&, Answer&), bool none_is_empty = false) {
    if (!call || !call->done()) {
      return false;
    }
    const Http_answer http = call->answer();
    // Dropped, so that an answer is taken once and later passes return false.
    call.reset();
    got = http.status == 200 && read(http.body, answer);
    // A player the table has no flight of is answered 404: no place anywhere.
    if (!got && none_is_empty && http.status == 404) {
      // The answer keeps its empty list, from which own_rank() tells that the player is not on the
      // board.
      got = true;
    }
    failed = !got;
    // Status 0 means that no answer came; any other failure is an answer that could not be used.
    unreached = failed && http.status == 0;
    return true;
  }
};

std::string board_line(const Table_line& line) {
  char text[64];
  // The widths match the heading in draw(): "%2lld. " fills the same 4 columns as its "%-4s", and
  // a whole line comes to 36. A longer number pushes the rest to the right, and snprintf cuts at
  // 63 characters.
  std::snprintf(text, sizeof text, "%2lld. %-13s %6lld  %-6s %3d",
                static_cast<long long>(line.rank), drawable_text(line.player, 13).c_str(),
                static_cast<long long>(line.score), difficulty_word(line.difficulty),
                line.game_speed);
  return text;
}

class World_table {
 public:
  explicit World_table(std::string player)
      : player_(std::move(player)), address_(preferences.world_table) {
    // All boards are asked for at once, so going from one to the next starts no new call.
    for (int b = 0; b < board_count; ++b) {
      boards_[b].call = board_call(address_, board_missions[b], 0, board_lines);
    }
    // Without a name the table takes, no call is made, and status() has nothing to wait for.
    if (table_player_name(player_)) {
      places_.call = player_call(address_, player_);
    }
  }

  // Takes what has come; true when the screen should be drawn again.
  bool take_answers() {
    bool changed = false;
    for (Fetch<Table_board>& board : boards_) {
      // take() stands first, because || would skip it once `changed` is true and leave the other
      // boards' answers for later passes.
      changed = board.take(read_table_board) || changed;
    }
    changed = places_.take(read_table_places, true) || changed;
    if (watch_call_ && watch_call_->done()) {
      const Http_answer http = watch_call_->answer();
      watch_call_.reset();
      Replay replay;
      std::string why;
      if (http.status == 200 && decode_replay(http.body, replay, why)) {
        // Cleared so that the status line goes back to telling of the boards.
        watch_status_.clear();
        watch(replay);
      } else {
        // Each within the panel's 40 columns.
        watch_status_ = http.status == 0 ? "No flight: the table cannot be reached."
                                         : "No flight: what came is no replay.";
      }
      changed = true;
    }
    return changed;
  }

  // Adding board_count keeps the sum from going below zero: from board 0 a step of -1 gives (0 - 1
  // + 3) % 3 = 2, the totals.
  void next_board(int step) { shown_ = (shown_ + step + board_count) % board_count; }

  // W: the top flight of the board shown, fetched and then watched.
  void ask_to_watch() {
    const Fetch<Table_board>& board = boards_[shown_];
    // One replay at a time, and only from a board that has come and has a line.
    if (watch_call_ || !board.got || board.answer.lines.empty()) {
      return;
    }
    // The id is fixed here, so going to another board meanwhile does not change the flight that
    // will be watched.
    watch_call_ = replay_call(address_, board.answer.lines[0].id);
    watch_status_ = "Fetching the top flight...";
  }

  void draw(BITMAP* panel) const {
    const int x = Screen_panel::text_x;
    const Fetch<Table_board>& board = boards_[shown_];
    print_text(panel, x, title_y, white(), "WORLD TABLE: %s", mission_name(board_missions[shown_]));
    print_text(panel, x, address_y, white(), "%s", drawable_text(table_host(address_), 38).c_str());
    char heading[64];
    std::snprintf(heading, sizeof heading, "%-4s%-13s %6s  %-6s %3s", "", "PLAYER", "SCORE",
                  "LEVEL", "SPD");
    print_text(panel, x, heading_y, white(), "%s", heading);
    if (board.got) {
      // The bound holds even if the table sends more lines than it was asked for.
      for (size_t l = 0; l < board.answer.lines.size() && l < board_lines; ++l) {
        print_text(panel, x, first_line_y + static_cast<int>(l) * line_step, white(), "%s",
                   board_line(board.answer.lines[l]).c_str());
      }
      if (board.answer.lines.empty()) {
        print_text(panel, x, first_line_y, white(), "No flight on this board yet.");
      }
    }
    print_text(panel, x, own_rank_y, white(), "%s", own_rank().c_str());
    print_text(panel, x, status_y, white(), "%s", status().c_str());
    print_text(panel, x, keys_y, white(), "LEFT/RIGHT: THE BASE, ISLES, TOTALS");
    print_text(panel, x, keys_y + 15, white(), "W watches the top flight.");
    print_text(panel, x, keys_y + 30, white(), "Press ENTER to continue.");
  }

 private:
  std::string own_rank() const {
    if (!table_player_name(player_)) {
      return "Set your name (1 in the menu) to rank.";
    }
    if (!places_.got) {
      // Still being fetched or failed; the status line tells which.
      return "";
    }
    const int mission = board_missions[shown_];
    for (const Table_place& place : places_.answer) {
      // Difficulty 0, because the boards shown are each over every difficulty.
      if (place.mission == mission && place.difficulty == 0) {
        const Fetch<Table_board>& board = boards_[shown_];
        // The count comes with the board, by another call than the rank, so it may be missing; one
        // smaller than the rank is not shown either.
        const bool counted = board.got && board.answer.count >= place.rank;
        return "Your rank: " + std::to_string(place.rank) +
               (counted ? " of " + std::to_string(board.answer.count) : "");
      }
    }
    return drawable_text(player_, 13) + " is not on this board yet.";
  }

  std::string status() const {
    // Words about the replay go before all else. After them, a single call still out reads as
    // fetching, and failures show only when every answer is in.
    if (!watch_status_.empty()) {
      return watch_status_;
    }
    bool fetching = places_.call != nullptr;
    bool failed = places_.failed;
    bool unreached = places_.unreached;
    for (const Fetch<Table_board>& board : boards_) {
      fetching = fetching || board.call != nullptr;
      failed = failed || board.failed;
      unreached = unreached || board.unreached;
    }
    if (fetching) {
      return "Fetching...";
    }
    // Looked at first, since an unreached table counts as failed too.
    return unreached ? "The table cannot be reached."
           : failed  ? "It answers as no world table does."
                     : "";
  }

  void watch(const Replay& replay) {
    play_sound(Sound::menu_key);
    if (watcher != nullptr) {
      watcher(replay);
    } else {
      watch_in_window(replay);
    }
    // The flight drew over the whole screen: the menu's picture comes back around the panel.
    BITMAP* picture = load_checked_bmp(menu_picture_file);
    if (picture != nullptr) {
      // Covers the panel's place as well; take_answers() then returns true, and the loop shows the
      // panel again on top.
      masked_blit(picture, screen, 0, 0, 0, 0, picture->w, picture->h);
      destroy_bitmap(picture);
    }
    clear_disp();
  }

  std::string player_;
  std::string address_;
  Fetch<Table_board> boards_[board_count];
  Fetch<std::vector<Table_place>> places_;
  // The top flight's replay, while it is being fetched.
  std::unique_ptr<Http_call> watch_call_;
  std::string watch_status_;
  int shown_ = 0;
};

}  // namespace

bool world_table_offered() {
  return !preferences.world_table.empty();
}

void set_flight_watcher(Flight_watcher new_watcher) {
  watcher = new_watcher;
}

void watch_in_window(const Replay& replay) {
  // The flight sets the speed, the difficulty and the random numbers its own way.
  const int32_t kept_delay = delay;
  const int32_t kept_difficulty = difficulty;
  const uint64_t kept_draws = random_draws();
  Replay_options options;
  // Returns when the watching is over; only then can the kept values go back.
  run_replay(replay, options);
  delay = kept_delay;
  difficulty = kept_difficulty;
  restore_random(kept_draws);
  play_music(Music::menu);
}

void world_table_screen(const std::string& player) {
  World_table table(player);
  Screen_panel panel;
  // Starts true, so that the panel is drawn before any answer has come.
  bool changed = true;
  seam_rest(200);
  for (;;) {
    seam_poll();
    // After this the pad's buttons read as keys, and the checks below serve both.
    press_pad_keys(table_keys);
    if (seam_close_requested()) {
      // Leaving destroys the table with whatever calls are still out.
      return;
    }
    if (key[KEY_ENTER]) {
      play_sound(Sound::menu_key);
      seam_rest(300);
      return;
    }
    // LEFT and RIGHT held together cancel out to 0, and W is looked at instead.
    const int step = (key[KEY_RIGHT] ? 1 : 0) - (key[KEY_LEFT] ? 1 : 0);
    if (step != 0) {
      play_sound(Sound::menu_key);
      table.next_board(step);
      changed = true;
      // key[] stays set while a key is held, so without a rest one press would run through several
      // boards.
      seam_rest(200);
    } else if (key[KEY_W]) {
      play_sound(Sound::menu_key);
      table.ask_to_watch();
      changed = true;
      seam_rest(200);
    }
    // take_answers() stands first for the same reason: a key press must not keep it from running
    // in this pass.
    changed = table.take_answers() || changed;
    if (changed) {
      table.draw(panel.bitmap());
      panel.show();
      changed = false;
    }
  }
}
