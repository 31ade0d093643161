/*
 * Turns argv into one Scores_command_line: either what to run and with which settings, or
 * Action::wrong with a message. Nothing here prints or exits. read_scores_command_line looks for
 * help and version first, then takes the command word, then lets getopt_long walk the options, and
 * last makes the checks that need the whole line. Refusals go through wrong(), which starts from a
 * fresh struct, so half-read settings never leave with an error.
 */
#include "scores/scores_command_line.h"

#include <getopt.h>

#include <cstdlib>

#include "base/whole_number.h"
#include "scores/http/cross_origin.h"

namespace {

// Options without a letter get codes from 1000 up, beyond any character, so they cannot collide
// with 'h', 'V', ':' or '?'.
enum Option {
  listen_option = 1000,
  data_option,
  database_option,
  verifiers_option,
  rate_option,
  site_option,
  allow_origin_option,
  service_option
};

// The null third field makes getopt_long return the fourth one as its result. The row of zeros
// ends the table, and getopt_long would read past the array without it.
const option long_options[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"listen", required_argument, nullptr, listen_option},
    {"data", required_argument, nullptr, data_option},
    {"database", required_argument, nullptr, database_option},
    {"verifiers", required_argument, nullptr, verifiers_option},
    {"rate", required_argument, nullptr, rate_option},
    {"site", required_argument, nullptr, site_option},
    {"allow-origin", required_argument, nullptr, allow_origin_option},
    {"service", required_argument, nullptr, service_option},
    {nullptr, 0, nullptr, 0},
};

Scores_command_line wrong(const std::string& error) {
  Scores_command_line line;
  line.action = Scores_command_line::Action::wrong;
  line.error = error;
  return line;
}

// HOST:PORT, with an IPv6 host in brackets ([::1]:8090).
bool read_listen(const std::string& text, std::string& host, int& port) {
  // The last colon parts host from port, since an IPv6 host has colons of its own: [::1]:8090 is
  // cut at index 5 into [::1] and 8090. A colon at index 0 means that no host was given.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    return false;
  }
  host = text.substr(0, colon);
  // [::1] becomes ::1. The size test keeps a lone bracket from counting as a pair; [] becomes an
  // empty host, which the last line refuses.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  // On false, host and port may already be changed; the caller then returns wrong() and drops
  // them.
  return !host.empty() && whole_number_in(text.c_str() + colon + 1, 0, 65535, port);
}

// With 0 as its start, rfind matches only at the front of the text, so a URL further in does not
// count.
bool is_database_url(const std::string& text) {
  return text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0;
}

}  // namespace

// The defaults in parentheses are written out by hand from the initial values in
// Scores_command_line; change both together.
const char* scores_help() {
  return "Usage: velmo-scores serve [OPTION]...\n"
         "       velmo-scores verify [--data DIR | --database URL]\n"
         "The world table of velmo: flights sent by players, each flown again by the service\n"
         "with the game's own rules, ranked by what its own flight scored.\n"
         "\n"
         "  serve                the HTTP service, with verifiers of its own\n"
         "  verify               a verifier alone (as many as wanted, on any machine that\n"
         "                       reaches the database)\n"
         "\n"
         "      --listen HOST:PORT  where to serve (127.0.0.1:8090; port 0 takes a free one)\n"
         "      --data DIR          keep the flights in DIR/scores.sqlite (scores-data)\n"
         "      --database URL      keep them in PostgreSQL (postgresql://...)\n"
         "      --verifiers N       verifiers the service starts (one a core but one, at\n"
         "                          least one); 0 leaves the flying to `velmo-scores verify`\n"
         "      --rate N            flights one address may send a minute (30; 0: no limit)\n"
         "      --site DIR          the browser build served under /play/ (scripts/web-build.sh\n"
         "                          makes it; the one beside the program by default)\n"
         "      --allow-origin ORIGIN  pages of ORIGIN (http://127.0.0.1:8080) may send\n"
         "                          flights from a browser, as the service's own /play/ does;\n"
         "                          again for more, * for any page\n"
         "      --service PID       verify: end with the service PID (serve starts its own so)\n"
         "  -h, --help              show this help and leave\n"
         "  -V, --version           show the version and leave\n";
}

Scores_command_line read_scores_command_line(int argc, char** argv) {
  Scores_command_line line;
  // getopt would otherwise print messages of its own, while errors here travel in line.error.
  // Setting optind to 0 makes glibc start its scan anew, so a second call in one process works.
  opterr = 0;
  optind = 0;
  // line.store has a default, so its value alone cannot tell whether the user named a store.
  bool store_given = false;
  bool serving_options = false;
  std::string command;
  // Help and version win from any place on the line, the first one found deciding. This runs
  // before the command is asked for, so `velmo-scores --help` needs none.
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--help" || word == "-h") {
      line.action = Scores_command_line::Action::help;
      return line;
    }
    if (word == "--version" || word == "-V") {
      line.action = Scores_command_line::Action::version;
      return line;
    }
  }
  // argc is tested first because argv[1] is no word to read when nothing was typed.
  if (argc < 2 || argv[1][0] == '-') {
    return wrong("say what to run: serve or verify");
  }
  command = argv[1];
  if (command == "serve") {
    line.action = Scores_command_line::Action::serve;
  } else if (command == "verify") {
    line.action = Scores_command_line::Action::verify;
  } else {
    return wrong("unknown command '" + command + "': serve or verify");
  }
  // The options after the command.
  argc -= 1;
  // getopt_long skips argv[0], so after this shift the command word stands where the program name
  // was: `velmo-scores serve --rate 5` goes from argc 4 to 3, with argv[0] "serve".
  argv += 1;
  while (true) {
    // The leading colon makes a missing value come back as ':' rather than '?', which gives it a
    // message apart from an unknown option's.
    const int choice = getopt_long(argc, argv, ":hV", long_options, nullptr);
    if (choice == -1) {
      break;
    }
    // An unknown short option leaves its letter in optopt. Long options leave 0 or a code from
    // 1000 up there, and the word getopt_long has just passed is taken instead.
    const std::string given = optopt > 0 && optopt < 256
                                  ? std::string("-") + static_cast<char>(optopt)
                                  : std::string(argv[optind - 1]);
    switch (choice) {
      case listen_option:
        serving_options = true;
        if (!read_listen(optarg, line.host, line.port)) {
          return wrong(std::string("--listen needs HOST:PORT, not '") + optarg + "'");
        }
        break;
      case data_option:
      case database_option:
        // A second store is refused even when it repeats the same option, rather than letting the
        // last one win.
        if (store_given) {
          return wrong("one store: --data DIR or --database URL");
        }
        store_given = true;
        line.store = optarg;
        if (line.store.empty()) {
          return wrong(given + " needs a value");
        }
        if ((choice == database_option) != is_database_url(line.store)) {
          return wrong(choice == database_option
                           ? "--database needs a postgresql:// URL, not '" + line.store + "'"
                           : "--data needs a folder; a database is --database URL");
        }
        break;
      case verifiers_option:
        serving_options = true;
        // 0 is a real answer here, apart from the default -1, which leaves the number to
        // run_serve.
        if (!whole_number_in(optarg, 0, 256, line.verifiers)) {
          return wrong(std::string("--verifiers needs a number from 0 to 256, not '") + optarg +
                       "'");
        }
        break;
      case rate_option:
        serving_options = true;
        if (!whole_number_in(optarg, 0, 1000000, line.rate)) {
          return wrong(std::string("--rate needs a number of flights a minute, not '") + optarg +
                       "'");
        }
        break;
      case site_option:
        serving_options = true;
        line.site = optarg;
        if (line.site.empty()) {
          return wrong("--site needs a folder");
        }
        break;
      case allow_origin_option:
        serving_options = true;
        if (!valid_origin(optarg)) {
          return wrong(std::string("--allow-origin needs an origin such as "
                                   "http://127.0.0.1:8080 (no path), or *, not '") +
                       optarg + "'");
        }
        // Repeated options add up, each origin checked before it is kept.
        line.allowed_origins.push_back(optarg);
        break;
      case service_option:
        // The action is already settled, since the command word was read before any option. A PID
        // starts at 1, so 0 in line.service still means that none was given.
        if (line.action != Scores_command_line::Action::verify ||
            !whole_number_in(optarg, 1, 1 << 30, line.service)) {
          return wrong("--service PID goes with verify");
        }
        break;
      case ':':
        return wrong("'" + given + "' needs a value");
      // 'h' and 'V' have no case of their own, because the scan at the top has answered their
      // plain forms.
      default:
        return wrong("unknown option '" + given + "'");
    }
  }
  // getopt_long by default moves words that are no options to the end, so `serve extra --rate 5`
  // stops here and names 'extra'.
  if (optind < argc) {
    return wrong(std::string("unexpected '") + argv[optind] + "'");
  }
  // Only serve and verify get this far, so one test is enough. The store options are left out of
  // it because both commands take them.
  if (serving_options && line.action == Scores_command_line::Action::verify) {
    return wrong("--listen, --verifiers, --rate, --site and --allow-origin go with serve");
  }
  return line;
}
