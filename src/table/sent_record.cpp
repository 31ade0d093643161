/*
 * Keeps the list of flights the table has as a small text file. record_sent reads all of it, adds
 * one line at the end and saves the whole again, so lines that did not read as a flight disappear
 * with the next flight added.
 */
#include "table/sent_record.h"

#include <algorithm>
#include <sstream>

#include "platform/files/files.h"
#include "platform/files/safe_file.h"

namespace {

// Past sent_record_lines lines of the longest, the rest is not read.
constexpr size_t longest_record = 256 * 1024;

// Printable ASCII without blanks, so that a line written with such a name splits back into exactly
// two words.
bool one_word(const std::string& word) {
  return !word.empty() && word.size() <= 200 &&
         std::all_of(word.begin(), word.end(), [](char c) { return c > ' ' && c <= '~'; });
}

}  // namespace

std::vector<Sent_flight> read_sent_record(std::istream& file) {
  std::string text(longest_record, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(file.gcount()));
  std::vector<Sent_flight> flights;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name;
    std::string id;
    std::string more;
    // `id` holds at least one character once both words are read, so id[0] is there. At most 18
    // digits keep std::stoll below from overflowing, which would throw.
    if (!(words >> name >> id) || (words >> more) || !one_word(name) || id.size() > 18 ||
        id.find_first_not_of("0123456789") != std::string::npos || id[0] == '0') {
      continue;
    }
    flights.push_back({name, std::stoll(id)});
  }
  return flights;
}

std::vector<Sent_flight> read_sent_record(const char* path) {
  std::ifstream file = open_regular_file(path, std::ios::in | std::ios::binary);
  // A file that did not open yields no bytes, and so an empty record: the first flight recorded
  // starts the file.
  return read_sent_record(file);
}

bool record_sent(const Sent_flight& flight, const char* path) {
  if (!one_word(flight.replay) || flight.id < 1) {
    return false;
  }
  std::vector<Sent_flight> flights = read_sent_record(path);
  for (const Sent_flight& kept : flights) {
    if (kept.replay == flight.replay) {
      return true;
    }
  }
  flights.push_back(flight);
  // With 1000 lines kept and one added, 1001 - 1000 starts the writing at index 1 and drops the
  // oldest.
  const size_t first = flights.size() > sent_record_lines ? flights.size() - sent_record_lines : 0;
  std::string text;
  for (size_t i = first; i < flights.size(); ++i) {
    text += flights[i].replay + " " + std::to_string(flights[i].id) + "\n";
  }
  return save_file(path, text, "the record of the flights the world table has");
}
