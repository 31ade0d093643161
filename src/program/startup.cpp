#include "program/startup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "base/game_state.h"
#include "base/pictures.h"
#include "base/settings.h"
#include "platform/files/game_files.h"
#include "platform/ground/end_signals.h"
#include "platform/seam.h"
#include "platform/window/full_screen.h"
#include "profiles/high_scores.h"
#include "profiles/player.h"
#include "program/command_line.h"
#include "program/data_lock.h"
#include "program/home.h"
#include "program/init.h"
#include "program/replay_command.h"
#include "program/send_command.h"
#include "shell/menu.h"
#include "table/flight_address.h"
#include "table/table_sender.h"
#include "table/world_table_screen.h"

namespace {

constexpr const char* data_folder = "data";

std::string home_for_people(const std::string& home) {
  if (home.empty()) {
    return "no folder: neither VELMO_HOME, XDG_DATA_HOME nor HOME names one";
  }
  std::error_code error;
  const std::string shown = home == "." ? std::filesystem::current_path(error).string() : home;
  return shown + "/data/ (settings, profiles, high scores, replays) and " + shown + "/screenshots/";
}

// Moves into the game's home, with the files named on the command line still where they were.
// Says so, and returns false, when the home cannot be made.
bool move_home(Command_line& line) {
  const std::string home = choose_home();
  if (home == ".") {
    return true;
  }
  std::error_code error;
  for (std::string* path : {&line.replay, &line.options.frames, &line.send}) {
    if (!path->empty() && !web_address(*path)) {
      const std::filesystem::path absolute = std::filesystem::absolute(*path, error);
      *path = error ? *path : absolute.string();
    }
  }
  if (!enter_home(home)) {
    tell_player_before_start("the game's folder " + (home.empty() ? std::string("(none)") : home) +
                             " could not be made: " + std::strerror(errno) +
                             ". VELMO_HOME can name another.");
    return false;
  }
  set_installed_files(installed_files_folder());
  return true;
}

// Locks data/ for this game, or says why the game cannot start there and returns false.
bool take_data_lock(Data_lock& lock) {
  std::error_code error;
  const std::string home = std::filesystem::current_path(error).string();
  switch (lock.take(data_folder)) {
    case Data_lock::Outcome::locked:
    case Data_lock::Outcome::nothing_there:
      return true;
    case Data_lock::Outcome::held_elsewhere:
      tell_player_before_start(
          "velmo is already running in this folder: its data/ belongs to that game until it ends.");
      return false;
    case Data_lock::Outcome::not_a_folder:
      tell_player_before_start("the game's folder " + home + " cannot be used: its data is not a " +
                               "folder. VELMO_HOME can name another.");
      return false;
    case Data_lock::Outcome::unlockable:
      break;
  }
  tell_player_before_start("the game's folder " + home + "/data cannot be locked (" +
                           std::strerror(errno) +
                           "), so another game could write it at the same time. VELMO_HOME can "
                           "name another folder.");
  return false;
}

// The player's switch between the window and full screen holds for the next start too, as the
// options screen's choice does. Only the game keeps it: a replay watched in the window does not
// own data/.
void keep_screen_mode(bool full_screen) {
  write_screen_mode(settings_file, full_screen ? screen_mode_full_screen : screen_mode_window);
}

}  // namespace

int run_game() {
  Player current;
  Player best[5];
  load_best(best);
  on_full_screen_switch(keep_screen_mode);
  // The world table: its screen from the high scores', the flights waiting in the outbox sent
  // again, in the background of every screen.
  set_world_table_way({world_table_offered, world_table_screen});
  during_screen_passes(tend_table);
  send_the_outbox();
  menu(current, ptr, best);
  during_screen_passes(nullptr);
  deinit();
  return missing_picture_reported() ? 1 : 0;
}

int velmo_main(int argc, char** argv) {
  Command_line line = read_command_line(argc, argv);
  switch (line.action) {
    case Command_line::Action::help:
      std::fputs(command_line_help(), stdout);
      std::printf("\nThe game keeps its files in %s\n", home_for_people(choose_home()).c_str());
      return 0;
    case Command_line::Action::version:
      std::printf("velmo %s\n", VELMO_VERSION);
      return 0;
    case Command_line::Action::wrong:
      std::fprintf(stderr, "velmo: %s\nTry 'velmo --help' for the options.\n", line.error.c_str());
      return 2;
    case Command_line::Action::replay:
    case Command_line::Action::play:
    case Command_line::Action::send:
      break;
  }
  // From here on SIGTERM, SIGINT and SIGHUP end the game as its close button does, boxes
  // before the window included. A replay flown headless saves nothing: it ends on them at once.
  std::optional<End_signals> end_signals;
  if (line.action == Command_line::Action::play ||
      (line.action == Command_line::Action::replay && !line.options.headless)) {
    end_signals.emplace();
  }
  if (!move_home(line)) {
    return 1;
  }
  if (line.action == Command_line::Action::replay) {
    return play_replay(line.replay, line.options, line.scale);
  }
  // It reads the preferences alone, and writes nothing: no lock on data/.
  if (line.action == Command_line::Action::send) {
    return send_command(line.send, line.player, line.table);
  }
  // Before anything is read, so that a second game touches nothing of the first's.
  Data_lock lock;
  if (!take_data_lock(lock)) {
    return 1;
  }
  init(line.scale);
  return run_game();
}
