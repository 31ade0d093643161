/*
 * Keeps the flights that wait for the world table as files of one folder, with the player and the
 * replay told by the file's name alone. Names are made and read back by the same rules, as
 * read_outbox_name splits a name and has outbox_name build it again. Listing looks at names only;
 * the bytes are checked when a flight is read. Nothing is kept in memory, so each call sees the
 * folder as it is then.
 */
#include "table/outbox.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "platform/files/files.h"
#include "platform/files/safe_file.h"
#include "replay/replay_file.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t longest_player = 13;
// A replay is a few kilobytes; the table takes none over 64 KiB.
constexpr size_t largest_flight = 64 * 1024;
// Added after the whole name, so that the file no longer ends in .vrp and outbox_flights passes it
// over.
constexpr const char* damaged_ending = ".damaged";

// Letters only means no dot in a player's name, so the first dot of a file's name is where the
// player ends.
bool player_name(const std::string& name) {
  return !name.empty() && name.size() <= longest_player &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool replay_name(const std::string& name) {
  const std::string ending = ".vrp";
  // ".vrp" alone is too short to be a name. The characters allowed below include no slash and no
  // blank, so the name cannot lead out of the folder.
  return name.size() > ending.size() && name.size() <= 100 &&
         name.compare(name.size() - ending.size(), ending.size(), ending) == 0 &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' ||
                  c == '.';
         });
}

std::string path_of(const std::string& file) {
  return std::string(outbox_folder) + "/" + file;
}

void set_aside(const std::string& file, const std::string& why) {
  std::error_code error;
  // With an error_code a failed rename does not throw. The file then keeps its name, and the line
  // on stderr says so.
  fs::rename(path_of(file), path_of(file + damaged_ending), error);
  std::fprintf(
      stderr, "velmo: %s is no flight to send (%s); %s\n", path_of(file).c_str(), why.c_str(),
      error ? "it is left where it is" : ("set aside as " + file + damaged_ending).c_str());
  std::fflush(stderr);
}

// The first bytes of the file, up to one more than a flight may hold.
bool read_bytes(const std::string& path, std::string& bytes) {
  std::ifstream file = open_regular_file(path, std::ios::in | std::ios::binary);
  if (!file.is_open()) {
    return false;
  }
  // The one byte more tells a file of exactly 64 KiB from a larger one without reading the rest of
  // it.
  bytes.assign(largest_flight + 1, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer ends the read early, and gcount tells how much came. An empty
  // file gives no bytes and still true.
  bytes.resize(static_cast<size_t>(file.gcount()));
  return true;
}

}  // namespace

std::string outbox_name(const std::string& player, const std::string& replay) {
  return player_name(player) && replay_name(replay) ? player + "." + replay : "";
}

bool read_outbox_name(const std::string& file, Outbox_flight& flight) {
  const size_t dot = file.find('.');
  if (dot == std::string::npos) {
    return false;
  }
  Outbox_flight read{file, file.substr(0, dot), file.substr(dot + 1)};
  // outbox_name gives "" for parts that break the rules, which cannot equal a name that holds a
  // dot, so this one comparison covers every bad name.
  if (outbox_name(read.player, read.replay) != file) {
    return false;
  }
  flight = read;
  return true;
}

bool put_in_outbox(const Outbox_flight& flight, const std::string& bytes) {
  std::error_code error;
  // A folder that is already there is no error. The result returned is that of save_file alone.
  fs::create_directories(outbox_folder, error);
  return save_file(path_of(flight.file), bytes, "the flight waiting for the world table");
}

std::vector<Outbox_flight> outbox_flights() {
  std::vector<Outbox_flight> flights;
  for (const std::string& file : regular_files_in(outbox_folder)) {
    // Only names of the outbox's own ending: a save's temporary file, or one set aside, is not.
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".vrp") != 0) {
      continue;
    }
    Outbox_flight flight;
    if (!read_outbox_name(file, flight)) {
      set_aside(file, "its name is not PLAYER.REPLAY.vrp");
      continue;
    }
    flights.push_back(flight);
  }
  std::sort(flights.begin(), flights.end(), [](const Outbox_flight& a, const Outbox_flight& b) {
    // Replay names that begin with their date sort by age. The file's name begins with the player,
    // so it only settles the order of two players' files for the same replay.
    return a.replay != b.replay ? a.replay < b.replay : a.file < b.file;
  });
  return flights;
}

bool read_outbox_flight(const Outbox_flight& flight, std::string& bytes) {
  if (!read_bytes(path_of(flight.file), bytes)) {
    return false;
  }
  if (bytes.size() > largest_flight) {
    set_aside(flight.file, "it is larger than 64 KiB");
    return false;
  }
  Replay replay;
  std::string why;
  // Decoded only as a check: the caller gets the file's own bytes. `bytes` may be filled even when
  // false is returned.
  if (!decode_replay(bytes, replay, why)) {
    set_aside(flight.file, why);
    return false;
  }
  return true;
}

void take_out_of_outbox(const Outbox_flight& flight) {
  std::error_code error;
  // Removing a file that is already gone is no error, and a failure does not throw.
  fs::remove(path_of(flight.file), error);
}
