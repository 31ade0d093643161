// Flights flown again by the game's own library: the committed replays as sent, and forged.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/files/game_files.h"
#include "replay/rules_edition.h"
#include "scores/committed_replays.h"
#include "scores/http/submission.h"
#include "scores/scratch_folder.h"
#include "scores/store/store_opening.h"
#include "scores/verify/flight_verdict.h"
#include "scores/verify/verifier.h"

namespace {

// Points the game's library at the pictures it needs to fly. The setting belongs to no object and
// would outlast the test, so the destructor sets it again.
class Verifier_test : public ::testing::Test {
 protected:
  Verifier_test() { set_installed_files(VELMO_PICTURES); }
  ~Verifier_test() override { set_installed_files(""); }
};

// Decodes a committed replay, changes it and encodes it anew, so the bytes still read as a whole
// replay and only flying it shows the forgery. The change is a plain function pointer, so the
// lambdas given here can capture nothing.
std::string forged(const char* name, void (*change)(Replay&)) {
  Replay replay = committed_replay(name);
  change(replay);
  return encode_replay(replay);
}

TEST_F(Verifier_test, EachCommittedFlightIsVerifiedWithItsOwnFigures) {
  for (const char* name : {"base_completed.vrp", "isles_completed_medal.vrp", "base_failed.vrp",
                           "base_abandoned_window.vrp"}) {
    SCOPED_TRACE(name);
    const Replay replay = committed_replay(name);
    const Verdict verdict = fly_again(committed_bytes(name));
    EXPECT_TRUE(verdict.verified) << verdict.reason;
    EXPECT_EQ(verdict.reason, "");
    // The figures expected are the replay's own recorded outcome, so a change in the game's rules
    // that alters a flight shows up here.
    EXPECT_EQ(verdict.ticks, static_cast<int>(replay.outcome.ticks));
    EXPECT_EQ(verdict.enemies, replay.outcome.points);
    EXPECT_EQ(verdict.energy, replay.outcome.energy);
    EXPECT_EQ(verdict.score, replay.outcome.score);
    EXPECT_EQ(verdict.rules, rules_edition);
    EXPECT_EQ(verdict.game_version, VELMO_VERSION);
  }
  EXPECT_EQ(fly_again(committed_bytes("base_completed.vrp")).end, "completed");
  EXPECT_EQ(fly_again(committed_bytes("base_failed.vrp")).end, "failed");
  EXPECT_EQ(fly_again(committed_bytes("base_abandoned_window.vrp")).end, "abandoned");
}

TEST_F(Verifier_test, AForgedFlightIsRejectedWithItsFirstTickThatDiffersAndTheScoreFlown) {
  const Replay real = committed_replay("base_completed.vrp");
  Verdict verdict =
      fly_again(forged("base_completed.vrp", [](Replay& r) { r.outcome.score += 5000; }));
  EXPECT_FALSE(verdict.verified);
  // Only the claimed score was raised and the keys are untouched, so the flight agrees with its
  // record until the outcome is compared, at its last tick.
  EXPECT_EQ(verdict.first_mismatch_tick, static_cast<int>(real.outcome.ticks));
  EXPECT_EQ(verdict.score, real.outcome.score) << "what the server flew, not the claim";
  EXPECT_NE(verdict.reason.find("recorded"), std::string::npos) << verdict.reason;

  // Toggling a key early in the flight makes it leave its record on the way, so the mismatch must
  // lie strictly between the start and the last tick.
  verdict = fly_again(forged("base_completed.vrp", [](Replay& r) {
    r.runs[1].keys ^= replay_rocket;  // a key the player did not press
  }));
  EXPECT_FALSE(verdict.verified);
  EXPECT_GT(verdict.first_mismatch_tick, 0);
  EXPECT_LT(verdict.first_mismatch_tick, static_cast<int>(real.outcome.ticks));
  // rfind from position 0 finds the text only at the very start: the reason has to open with the
  // same tick as the verdict's field.
  EXPECT_EQ(verdict.reason.rfind("tick " + std::to_string(verdict.first_mismatch_tick) + ": ", 0),
            0u)
      << verdict.reason;
  EXPECT_NE(verdict.end, "completed");
}

// Takes three flights the whole way: read as a submission, added to the store, flown by the
// verifier, then checked in the report, in the flights' records and in the table.
TEST_F(Verifier_test, AVerifierFliesEveryWaitingFlightInItsSandboxAndWritesEachOnce) {
  // Both folders are declared before the store, so the store is destroyed before them.
  Scratch_folder data;
  Scratch_folder flights;
  std::string why;
  const std::unique_ptr<Store> store = open_store(data.path(), why);
  ASSERT_NE(store, nullptr) << why;
  const struct {
    const char* player;
    std::string bytes;
    bool verified;
  } sent[] = {
      {"ALPHA", committed_bytes("base_completed.vrp"), true},
      {"BRAVO", committed_bytes("isles_completed_medal.vrp"), true},
      {"CHARLIE", forged("base_failed.vrp", [](Replay& r) { r.checks[1].energy += 10; }), false},
  };
  std::vector<int64_t> ids;
  for (const auto& flight : sent) {
    const Submission_reading reading = read_submission(flight.player, flight.bytes);
    // The forged flight passes here too: reading a submission does not fly it, and the forgery
    // comes out only in the verifier.
    ASSERT_TRUE(reading.ok) << reading.error;
    int64_t id = 0;
    ASSERT_TRUE(store->add_flight(reading.flight, id));
    // Kept in the order sent, so that ids[i] belongs to sent[i] in the checks below.
    ids.push_back(id);
  }
  Verifier_options options;
  options.sandbox = verifier_sandbox(flights.path());
  std::FILE* report = std::tmpfile();
  ASSERT_NE(report, nullptr);
  // The predicate is what ends the run: it turns true once the store has no flight queued.
  run_verifier(
      *store, options, [&store] { return store->counts().queued == 0; }, report);

  // The verifier has left the file's position at its end; a rewind is also needed between writing
  // and reading the same stream.
  std::rewind(report);
  // A line longer than 4095 characters would come in pieces and upset the count of three.
  char line[4096];
  int lines = 0;
  while (std::fgets(line, sizeof line, report) != nullptr) {
    bool verified = false;
    // Starts at 0, so the check for more than 0 also shows that the line's seconds were really
    // read.
    double seconds = 0;
    EXPECT_TRUE(read_report_line(line, verified, seconds)) << line;
    EXPECT_GT(seconds, 0);
    ++lines;
  }
  std::fclose(report);
  EXPECT_EQ(lines, 3);
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::optional<Flight_record> record = store->flight(ids[i]);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->state, sent[i].verified ? Flight_state::verified : Flight_state::rejected)
        << sent[i].player << ": " << record->verdict.reason;
    EXPECT_GT(record->verdict.seconds, 0);
    EXPECT_EQ(record->verdict.game_version, VELMO_VERSION);
  }
  // CHARLIE's second recorded check was put ten energy too high with the keys left alone, so the
  // flight differs first at that check's tick, 200.
  EXPECT_EQ(store->flight(ids[2])->verdict.first_mismatch_tick, 200);
  const std::optional<Table_page> totals = store->table({0, 0}, rules_edition, 10, "");
  ASSERT_TRUE(totals.has_value());
  // The rejected flight is left out, which leaves two. BRAVO's is of mission 2 at difficulty 1, so
  // {0, 0} does not stand for a single mission's table.
  ASSERT_EQ(totals->entries.size(), 2u);
  EXPECT_EQ(totals->entries[0].player, "ALPHA");
  EXPECT_EQ(totals->entries[0].score, 7900);
}

TEST(Verifier_report, EachLineReadsBackAsItsVerdictAndItsSeconds) {
  Verdict verdict;
  verdict.verified = true;
  // Printed with three decimals as 0.312, so it reads back 0.0005 off, within the 0.001 allowed
  // below.
  verdict.seconds = 0.3125;
  bool verified = false;
  double seconds = 0;
  EXPECT_TRUE(read_report_line(report_line(12, verdict, true), verified, seconds));
  EXPECT_TRUE(verified);
  EXPECT_NEAR(seconds, 0.3125, 0.001);
  verdict.verified = false;
  verdict.reason = "tick 300: the points is 3, recorded 4";
  // The last argument false adds the "not kept" ending, after the reason; the line must still read
  // back as a rejection.
  const std::string line = report_line(13, verdict, false);
  EXPECT_EQ(line,
            "flight 13: rejected in 0.312 s: tick 300: the points is 3, recorded 4, not "
            "kept: flown again meanwhile");
  EXPECT_TRUE(read_report_line(line, verified, seconds));
  EXPECT_FALSE(verified);
  // An empty line, a message of another kind, a flight without a number and an unknown verdict:
  // none may pass for a report line.
  for (const char* other : {"", "velmo-scores: the store failed", "flight x: verified in 1 s",
                            "flight 1: lost in 0.1 s"}) {
    EXPECT_FALSE(read_report_line(other, verified, seconds)) << other;
  }
}

}  // namespace
