/*
 * Turns the program's arguments into one Command_line that says what to do. A getopt_long loop
 * checks each option's own value and stores it; the rules about which options go together are
 * checked after the loop, so the order in which they were written does not matter. The first error
 * found ends the reading and comes back as a line of its own. The help text repeats the options by
 * hand and has to change with the table and the loop.
 */
#include "program/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/table_address.h"
#include "base/whole_number.h"

namespace {

// Numbers from 1000 up cannot meet a character code, so a long option without a letter is never
// taken for 'h', 'V' or ':'. The test of optopt against 256 rests on this too.
enum Option {
  replay_option = 1000,
  headless_option,
  frames_option,
  every_option,
  scale_option,
  send_option,
  player_option,
  table_option
};

// With a null flag, getopt_long returns the last column, so --help and -h reach the same case. The
// row of zeros ends the table and must stay last.
const option long_options[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"replay", required_argument, nullptr, replay_option},
    {"headless", no_argument, nullptr, headless_option},
    {"frames", required_argument, nullptr, frames_option},
    {"every", required_argument, nullptr, every_option},
    {"scale", required_argument, nullptr, scale_option},
    {"send", required_argument, nullptr, send_option},
    {"player", required_argument, nullptr, player_option},
    {"table", required_argument, nullptr, table_option},
    {nullptr, 0, nullptr, 0},
};

// Starts from a fresh Command_line, so nothing read before the error goes out with it.
Command_line wrong(const std::string& error) {
  Command_line line;
  line.action = Command_line::Action::wrong;
  line.error = error;
  return line;
}

}  // namespace

const char* command_line_help() {
  return "Usage: velmo [OPTION]...\n"
         "A top-down air-combat shooter in two missions. Without options the game starts.\n"
         "\n"
         "  -h, --help           show this help and leave\n"
         "  -V, --version        show the version and leave\n"
         "      --replay FILE    play a recorded flight again in the window at its recorded\n"
         "                       speed; ESC leaves (data/replays/ keeps the 50 written last).\n"
         "                       FILE may be a flight on a world table, by its address:\n"
         "                       http(s)://HOST/api/flights/ID/replay, .../play/watch/ID.vrp,\n"
         "                       .../play/?watch=ID.vrp, or the table's address and the id:\n"
         "                       http(s)://HOST/ID\n"
         "      --headless       with --replay: without a display, as fast as it goes, checking\n"
         "                       every check value; exit status 0 when all match, 1 at the first\n"
         "                       mismatch, 2 when the file cannot be read or is damaged\n"
         "      --frames DIR     with --replay: also write frames into DIR as PNG pictures\n"
         "      --every N        with --frames: every N-th frame (1, every frame, by default)\n"
         "      --scale N        show the window N times as large (1, 2 or 3), or the largest\n"
         "                       that fits the desktop; full screen always fills it\n"
         "      --send FILE      send a flight's replay to the world table and wait up to 30 s\n"
         "                       for its verdict; exit status 0 when the table has it, 1 when\n"
         "                       it refused it or cannot be reached, 2 for a file that is no\n"
         "                       replay\n"
         "      --player NAME    with --send: the name it goes under (1 to 13 letters A-Z)\n"
         "      --table URL      with --send: the world table's address; without it\n"
         "                       VELMO_SCORES_URL, else the one the settings hold\n";
}

// Works through getopt's global variables, so two calls must not overlap. glibc may also reorder
// argv, moving the arguments that are no options to the end.
Command_line read_command_line(int argc, char** argv) {
  Command_line line;
  bool headless = false;
  bool every_given = false;
  // Our own messages, not getopt's.
  opterr = 0;
  // 0, not 1: glibc then starts its scan afresh, also when called more than once.
  optind = 0;
  while (true) {
    // The leading colon makes a missing value come back as ':' instead of '?', which lets the two
    // errors have different messages.
    const int choice = getopt_long(argc, argv, ":hV", long_options, nullptr);
    if (choice == -1) {
      break;
    }
    // The option that is wrong: a short one by its letter, a long one as it was written.
    const std::string given = optopt > 0 && optopt < 256
                                  ? std::string("-") + static_cast<char>(optopt)
                                  : std::string(argv[optind - 1]);
    switch (choice) {
      case 'h':
        // Reading goes on after this, so a bad value later in the line is still an error, and of
        // --help and --version the last one written wins.
        line.action = Command_line::Action::help;
        break;
      case 'V':
        line.action = Command_line::Action::version;
        break;
      case replay_option:
        // An empty string stands for an option not given in the checks after the loop, so an empty
        // value has to be refused here.
        if (optarg[0] == '\0') {
          return wrong("--replay needs the name of a replay file");
        }
        line.replay = optarg;
        break;
      case headless_option:
        headless = true;
        break;
      case frames_option:
        if (optarg[0] == '\0') {
          return wrong("--frames needs the name of a folder");
        }
        line.options.frames = optarg;
        break;
      case every_option:
        // Kept apart from the number, because --every 1 asks for what is the default anyway and
        // the number alone would not show that the option was written.
        every_given = true;
        if (!whole_number_in(optarg, 1, 1000000, line.options.every)) {
          return wrong(std::string("--every needs a whole number of frames from 1 up, not '") +
                       optarg + "'");
        }
        break;
      case send_option:
        if (optarg[0] == '\0') {
          return wrong("--send needs the name of a replay file");
        }
        line.send = optarg;
        break;
      case player_option:
        line.player = optarg;
        // The same form as the name-entry screen makes: at most 13 capitals. Small letters are
        // refused, not converted.
        if (line.player.empty() || line.player.size() > 13 ||
            !std::all_of(line.player.begin(), line.player.end(),
                         [](char c) { return c >= 'A' && c <= 'Z'; })) {
          return wrong("--player needs a name of 1 to 13 letters A-Z");
        }
        break;
      case table_option: {
        line.table = optarg;
        const std::string problem = table_address_problem(line.table);
        if (!problem.empty()) {
          return wrong("--table needs a world table's address: " + problem);
        }
        break;
      }
      case scale_option:
        // A 4 is within the first range and falls at the second test. As no accepted scale is 0,
        // the check of --send below can read 0 as not given.
        if (!whole_number_in(optarg, 1, 1000000, line.scale) || line.scale > 3) {
          return wrong(std::string("--scale needs 1, 2 or 3, not '") + optarg + "'");
        }
        break;
      case ':':
        return wrong("'" + given + "' needs a value");
      default:
        return wrong("unknown option '" + given + "'");
    }
  }
  // The scan stops at the first argument that is no option, so for a stray word after --headless
  // optind points at that word.
  if (optind < argc) {
    return wrong(std::string("unexpected '") + argv[optind] + "'");
  }
  // Help and version skip the rules below: --help --every 5 shows the help, though --every alone
  // would be an error.
  if (line.action != Command_line::Action::play) {
    return line;
  }
  // Any one of the three options asks for sending, which then needs both the file and the name.
  // Only the table may be left out, so --table alone is an error.
  if (!line.send.empty() || !line.player.empty() || !line.table.empty()) {
    if (line.send.empty() || line.player.empty()) {
      return wrong("--send FILE goes with --player NAME (and --table URL with them)");
    }
    // Options for playing or replaying are refused here, --scale among them, so that none is
    // silently ignored.
    if (!line.replay.empty() || headless || !line.options.frames.empty() || every_given ||
        line.scale != 0) {
      return wrong("--send goes with --player and --table alone");
    }
    line.action = Command_line::Action::send;
    return line;
  }
  // Without a replay the game itself starts. --scale is not tested here because it applies to the
  // game's window as well.
  if (line.replay.empty()) {
    if (headless || !line.options.frames.empty() || every_given) {
      return wrong("--headless, --frames and --every go with --replay FILE");
    }
    return line;
  }
  if (every_given && line.options.frames.empty()) {
    return wrong("--every goes with --frames DIR");
  }
  // Reached only with a replay file and no sending, so headless is never handed on without a
  // flight to check.
  line.action = Command_line::Action::replay;
  line.options.headless = headless;
  return line;
}
