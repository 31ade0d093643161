#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Flight_report;

// After a flight sent to the world table (table_sender.h), once its score panel and its medal
// panel are closed: what became of it, in a panel of theirs, until ENTER (or the pad's a). The
// panel follows the table's answers as they come; it never waits for one.
void show_flight_report();

// How long the panel says "sending" before it says that the table will show the flight later.
constexpr int64_t report_patience_us = 5 * 1000 * 1000;

// The lines the panel shows for `report`, `waited_us` after it opened: at most four, each within
// the panel's width.
std::vector<std::string> flight_report_lines(const Flight_report& report, int64_t waited_us);

// After a flight from the menu: sends it to the world table when the player has said so (and it
// was completed), and shows what became of it. Nothing at all otherwise.
class Player;
void send_and_report(const Player& player, const std::string& replay_path);
