#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// The record of the flights the world table has, for the page to show: data/sent.kro, one line
// a flight, its replay's name under data/replays/ and its id on the table, each one word:
//   2027-01-03_17-09-50_p1_m1.vrp 42
// The newest last; the 1000 newest kept.
constexpr const char* sent_record_file = "data/sent.kro";
constexpr size_t sent_record_lines = 1000;

struct Sent_flight {
  std::string replay;
  int64_t id = 0;
};

// The lines of a record that read as one (a name of one word and an id from 1 up); the others
// are passed over.
std::vector<Sent_flight> read_sent_record(std::istream& file);
std::vector<Sent_flight> read_sent_record(const char* path = sent_record_file);

// Adds a flight to the record (once: a replay already there keeps its line), rewriting it whole.
// Returns whether the record holds it.
bool record_sent(const Sent_flight& flight, const char* path = sent_record_file);
