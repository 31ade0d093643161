#pragma once

#include <cstdint>
#include <string>

// The flights on their way to the world table. Everything is done in the background: every
// screen's polling pass tends it (tend_table, the seam's pass work), which only looks whether
// an answer has come and starts what comes next, so that no screen ever waits on the network.
// Nothing is sent unless the preferences say so (send_flights) and name a table (world_table).
//
// The flights go from the outbox (table/outbox.h), one after another, oldest first, but for the
// flight just flown, which goes first. The table having it (202, or 409 for a flight already
// there) takes it out of the outbox and into the record of sent flights (table/sent_record.h);
// a refusal for good (400, and the other refusals but 408 and 429) takes it out with a line on
// stderr. Anything else (no answer, the table failing or too busy) keeps it and every flight
// after it for the next round: the next start, or the next flight.

// What became of the flight just flown, as far as the table has told.
struct Flight_report {
  enum class Stage {
    none,      // no flight sent in this run
    sending,   // on its way
    queued,    // the table has it and has not flown it again yet
    verified,  // the table flew it again, as it was recorded
    rejected,  // the table flew it again, and it came to something else
    kept,      // not sent: the table cannot be reached; kept in the outbox for later
    refused,   // not sent: the table refused it for good
    no_name,   // not sent: the player has no name the table takes
  };
  Stage stage = Stage::none;
  int mission = 1;
  int difficulty = 1;
  int64_t id = 0;            // on the table, once it has it
  int64_t rank = 0;          // the player's on the board of its mission and difficulty; 0 unknown
  int64_t count = 0;         // the entries of that board; 0 unknown
  bool rank_coming = false;  // verified, and its rank is being asked for
  std::string reason;        // the table's words for a refusal or a rejection
};

// Sends the flights of the outbox (at start-up).
void send_the_outbox();

// After a completed flight whose replay was saved at `replay_path`: puts it in the outbox under
// `player`'s name and sends it ahead of the others; flown_report() then follows it. Returns false,
// and sends nothing, when the player has not said yes, names no table, or the flight was not
// completed.
bool send_flown(const std::string& player, const std::string& replay_path);

const Flight_report& flown_report();

// Looks whether the table has answered, and starts what comes next. Never waits.
void tend_table();

// Whether anything is on its way or being asked (for tests and the end of a run).
bool table_busy();

// Forgets everything on its way and the report, for a new run (tests).
void forget_table_sends();
