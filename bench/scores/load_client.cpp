/*
 * Helpers for a load run: they read a folder of replays into memory in a fixed order, make up
 * player names, condense measured times into percentiles and turn timestamps into Unix
 * milliseconds. They share no state and can be called in any order. Unusable replay input ends the
 * process, while an unreadable timestamp gives 0.
 */
#include "load_client.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The number in a generator's file name (flight-SEED-NUMBER.vrp), for their order.
long long number_in(const std::string& name) {
  // "flight-7-12.vrp" gives 12, as atoll stops at the dot.
  const size_t dash = name.rfind('-');
  return dash == std::string::npos ? 0 : std::atoll(name.c_str() + dash + 1);
}

}  // namespace

// Never returns an empty list: a folder that cannot be read yields no entries and ends in the same
// exit as an empty one.
std::vector<Sent_flight> read_flights(const std::string& folder) {
  std::vector<Sent_flight> flights;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".vrp") {
      continue;
    }
    Sent_flight flight;
    flight.file = entry.path().filename().string();
    std::ifstream file(entry.path(), std::ios::binary);
    flight.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::string why;
    if (!decode_replay(flight.bytes, flight.replay, why)) {
      std::fprintf(stderr, "%s: %s\n", entry.path().string().c_str(), why.c_str());
      std::exit(1);
    }
    flights.push_back(std::move(flight));
  }
  if (flights.empty()) {
    std::fprintf(stderr, "no flights (*.vrp) in %s\n", folder.c_str());
    std::exit(1);
  }
  // Directory order is unspecified, hence the sort. Files with equal numbers, as from two seeds,
  // may come in either order.
  std::sort(flights.begin(), flights.end(), [](const Sent_flight& a, const Sent_flight& b) {
    return number_in(a.file) < number_in(b.file);
  });
  return flights;
}

// Base 26, lowest digit first: 0 is "PA", 26 is "PAB" and 27 is "PBB". The loop runs at least
// once, so that 0 gets a letter.
std::string player_for(int64_t number) {
  std::string name = "P";
  do {
    name += static_cast<char>('A' + number % 26);
    number /= 26;
  } while (number > 0);
  return name;
}

Spread spread_of(std::vector<double> times) {
  Spread spread;
  spread.samples = times.size();
  if (times.empty()) {
    return spread;
  }
  std::sort(times.begin(), times.end());
  // Takes a measured sample without interpolating: for 4 times, p50 is index 2 and p90 is index 3
  // (3.6 cut down). The cap keeps a share of 1 inside the list.
  const auto at = [&](double share) {
    return times[std::min(times.size() - 1, static_cast<size_t>(share * times.size()))];
  };
  spread.p50 = at(0.5);
  spread.p90 = at(0.9);
  spread.p99 = at(0.99);
  spread.most = times.back();
  return spread;
}

std::string shown(const Spread& spread) {
  char text[160];
  std::snprintf(text, sizeof text,
                "%zu samples, p50 %.1f ms, p90 %.1f ms, p99 %.1f ms, most %.1f ms", spread.samples,
                spread.p50, spread.p90, spread.p99, spread.most);
  return text;
}

int64_t unix_ms_of(const std::string& iso) {
  std::tm parts{};
  int millis = 0;
  // The fraction is read as a whole number, so it must have three digits: ".5" would count as 5
  // ms.
  if (std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%d.%dZ", &parts.tm_year, &parts.tm_mon,
                  &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &millis) != 7) {
    return 0;
  }
  parts.tm_year -= 1900;
  parts.tm_mon -= 1;
  // timegm reads the parts as UTC whatever the local time zone: "1970-01-02T00:00:01.250Z" gives
  // 86401250.
  return static_cast<int64_t>(timegm(&parts)) * 1000 + millis;
}
