/*
 * Takes an address apart from its end to find which form of flight address it is: the query first,
 * then the last name of the path and the folder before it. Whatever stands before the recognised
 * tail must pass as a table's address. `url` is written only on success, and `why` says what is
 * wrong on failure.
 */
#include "table/flight_address.h"

#include <cctype>

#include "base/table_address.h"

namespace {

// At most 18 digits, so that an id stays within 64 bits, and no leading zero, so that each flight
// has one spelling: "42" passes, "042" and "0" do not.
bool flight_id(const std::string& text) {
  return !text.empty() && text.size() <= 18 && text[0] != '0' &&
         text.find_first_not_of("0123456789") == std::string::npos;
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The table's address before `tail`, checked as a table's address.
bool table_before(const std::string& path, size_t tail, std::string& table, std::string& why) {
  table = path.substr(0, path.size() - tail);
  why = table_address_problem(table);
  return why.empty();
}

}  // namespace

bool web_address(const std::string& given) {
  std::string scheme;
  for (const char c : given.substr(0, 8)) {
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

bool flight_replay_url(const std::string& given, std::string& url, std::string& why) {
  if (!web_address(given)) {
    why = "it does not start with http:// or https://";
    return false;
  }
  const size_t query_at = given.find('?');
  // Without a '?' the position is npos, and substr then gives the whole address.
  const std::string path = given.substr(0, query_at);
  const std::string query = query_at == std::string::npos ? "" : given.substr(query_at + 1);
  std::string table;
  // .../play/?watch=ID.vrp: the page's address of the flight.
  if (!query.empty()) {
    const std::string watch = "watch=";
    // Takes off the 6 characters of "watch=" and the 4 of ".vrp": "watch=42.vrp" has 12, which
    // leaves "42". Any other query gives an empty id, which flight_id refuses.
    const std::string id = query.rfind(watch, 0) == 0 && ends_with(query, ".vrp")
                               ? query.substr(watch.size(), query.size() - watch.size() - 4)
                               : "";
    const size_t tail = ends_with(path, "/play/") ? 6 : ends_with(path, "/play") ? 5 : 0;
    if (!flight_id(id) || tail == 0) {
      why = "it names no flight of a table";
      return false;
    }
    if (!table_before(path, tail, table, why)) {
      return false;
    }
    url = table + "/play/watch/" + id + ".vrp";
    return true;
  }
  // web_address has seen "://", so there is a slash to find.
  const size_t last = path.rfind('/');
  const std::string name = path.substr(last + 1);
  const std::string before = path.substr(0, last);
  const size_t before_last = before.rfind('/');
  const std::string folder = before.substr(before_last + 1);
  // .../api/flights/ID/replay
  if (name == "replay" && flight_id(folder) &&
      ends_with(before.substr(0, before_last), "/api/flights")) {
    if (!table_before(path, path.size() - (before_last - 12), table, why)) {
      return false;
    }
    url = path;
    return true;
  }
  // .../play/watch/ID.vrp
  if (ends_with(name, ".vrp") && flight_id(name.substr(0, name.size() - 4)) && folder == "watch" &&
      ends_with(before.substr(0, before_last), "/play")) {
    // The same reckoning with the 5 characters of "/play".
    if (!table_before(path, path.size() - (before_last - 5), table, why)) {
      return false;
    }
    url = path;
    return true;
  }
  // .../ID: the table's address and the flight's id.
  if (flight_id(name) && last != std::string::npos) {
    if (!table_before(path, name.size() + 1, table, why)) {
      return false;
    }
    url = table + "/api/flights/" + name + "/replay";
    return true;
  }
  why = "it names no flight of a table";
  return false;
}
