// velmo --send and velmo --replay of a flight's address, run as a player runs them, against a real
// velmo-scores on 127.0.0.1.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "replay/replay_file.h"
#include "support/play_folder.h"
#include "support/tiny_server.h"
#include "support/x_session.h"
#include "world_table/table_service.h"

namespace {

// Exit statuses are checked below, and in an AddressSanitizer build a leak report at exit would
// change them, so leak detection is off.
const std::vector<std::string> no_table = {"VELMO_SCORES_URL=", "ASAN_OPTIONS=detect_leaks=0"};

// Each command runs as a separate process, so a test judges it by its exit status, output and
// errors alone. Every test gets a fresh fixture and so its own folder.
class Table_commands_test : public ::testing::Test {
 protected:
  // The game's folder: the play folder, with the pictures a flight needs.
  Command_result velmo(std::vector<std::string> arguments,
                       std::vector<std::string> environment = no_table) {
    // The program's own path goes first. The run starts in the play folder, so a bare name such as
    // forged.vrp is found there.
    arguments.insert(arguments.begin(), VELMO_GAME);
    return run_program(arguments, environment, folder.path(), 120);
  }
  std::string replay(const std::string& name) const {
    return std::string(VELMO_REPLAYS) + "/" + name;
  }
  Play_folder folder;
};

TEST_F(Table_commands_test, SendPrintsTheVerdictAndItsStatusSaysWhetherTheTableHasIt) {
  Table_service table;
  ASSERT_TRUE(table.start());
  const std::string address = table.address();

  Command_result sent =
      velmo({"--send", replay("base_completed.vrp"), "--player", "ACE", "--table", address});
  EXPECT_EQ(sent.status, 0) << sent.err;
  // The table starts empty, so this flight is number 1 and the only one ranked; the exact line
  // holds only while it is the first one sent.
  EXPECT_EQ(sent.out, "flight 1 (THE BASE, easy): verified, rank 1 of 1\n");

  // The same flight again, under another name: the table has it already.
  sent = velmo({"--send", replay("base_completed.vrp"), "--player", "BOB", "--table", address});
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_EQ(sent.out, "flight 1 (THE BASE, easy), on the table already: verified\n");

  sent = velmo({"--send", replay("base_failed.vrp"), "--player", "ACE", "--table", address});
  // A failed flight still gives 0: the status says that the table verified and holds it, not that
  // it is ranked.
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_NE(sent.out.find(": verified, failed: only completed flights are ranked"), std::string::npos) << sent.out;

  // A flight whose outcome was changed: the table flies it again, and it comes to another.
  Replay forged;
  std::string why;
  ASSERT_TRUE(read_replay_file(replay("isles_completed_medal.vrp"), forged, why)) << why;
  // Only the claimed points change, so the file still decodes and is sent. The refusal is then the
  // table's verdict, which gives 1, where a file that cannot be sent gives 2.
  forged.outcome.points += 1;
  folder.write("forged.vrp", encode_replay(forged));
  sent = velmo({"--send", "forged.vrp", "--player", "ACE", "--table", address});
  EXPECT_EQ(sent.status, 1);
  EXPECT_NE(sent.out.find("(ISLES, easy): rejected: "), std::string::npos) << sent.out;

  folder.write("picture.vrp", "BM not a replay");
  sent = velmo({"--send", "picture.vrp", "--player", "ACE", "--table", address});
  EXPECT_EQ(sent.status, 2);
  EXPECT_NE(sent.err.find("cannot send picture.vrp: "), std::string::npos) << sent.err;
  EXPECT_EQ(velmo({"--send", "missing.vrp", "--player", "ACE", "--table", address}).status, 2);
}

TEST_F(Table_commands_test, TheAddressComesFromTableThenTheVariableThenThePreferences) {
  Table_service table;
  ASSERT_TRUE(table.start());
  int gone_port = 0;
  {
    // The server takes a port and gives it up at the end of the block, which leaves an address
    // where nothing should be listening.
    Tiny_server gone(Tiny_server::never_answering());
    gone_port = gone.port();
  }
  const std::string gone = "http://127.0.0.1:" + std::to_string(gone_port);
  const std::string flight = replay("base_completed.vrp");
  folder.write("data/preferences.kro", "world_table " + gone + "\nsend_flights 0\n");

  // Neither --table nor a filled variable is given, so the dead address in the error must have
  // come from the preferences.
  Command_result sent = velmo({"--send", flight, "--player", "ACE"});
  EXPECT_EQ(sent.status, 1);
  EXPECT_NE(sent.err.find("the world table at " + gone + " cannot be reached"), std::string::npos)
      << sent.err;
  sent = velmo({"--send", flight, "--player", "ACE"},
               {"VELMO_SCORES_URL=" + table.address(), "ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(sent.status, 0) << "the variable over the preferences: " << sent.err;
  // The table holds this flight by now, but a repeat also gives 0, so the status still tells which
  // address was used.
  sent = velmo({"--send", flight, "--player", "ACE", "--table", table.address()},
               {"VELMO_SCORES_URL=" + gone, "ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(sent.status, 0) << "--table over the variable: " << sent.err;

  folder.write("data/preferences.kro", "volume 7\n");
  sent = velmo({"--send", flight, "--player", "ACE"});
  EXPECT_EQ(sent.status, 1);
  EXPECT_NE(sent.err.find("no world table is named"), std::string::npos) << sent.err;

  // The preferences name no table now, which by itself would give 1. A 2 shows that the command
  // line was refused: no player, a lower-case name, an ftp address, or --headless beside --send.
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--send", flight},
        {"--send", flight, "--player", "ace"},
        {"--send", flight, "--player", "ACE", "--table", "ftp://h"},
        {"--send", flight, "--player", "ACE", "--headless"}}) {
    EXPECT_EQ(velmo(wrong).status, 2) << wrong.back();
  }
}

TEST_F(Table_commands_test, AFlightIsWatchedHeadlessStraightFromTheTableByEachFormOfItsAddress) {
  Table_service table;
  ASSERT_TRUE(table.start());
  const int64_t id = table.send_verified("ACE", committed_bytes("isles_completed_medal.vrp"));
  ASSERT_NE(id, 0);
  const std::string n = std::to_string(id);
  for (const std::string& address :
       {table.address() + "/api/flights/" + n + "/replay",
        table.address() + "/play/watch/" + n + ".vrp",
        table.address() + "/play/?watch=" + n + ".vrp", table.address() + "/" + n}) {
    SCOPED_TRACE(address);
    const Command_result watched = velmo({"--replay", address, "--headless"});
    EXPECT_EQ(watched.status, 0) << watched.err;
    EXPECT_NE(watched.out.find("every check matches"), std::string::npos) << watched.out;
  }
  // One flight was sent, so 99 is unknown to a table that does answer.
  const Command_result missing = velmo({"--replay", table.address() + "/99", "--headless"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("the table answered 404: there is no such flight"), std::string::npos)
      << missing.err;
  // The address and the id stay as they were, so what fails next is the connection and not the
  // flight's lookup.
  table.stop();
  const Command_result gone = velmo({"--replay", table.address() + "/" + n, "--headless"});
  EXPECT_EQ(gone.status, 2);
  EXPECT_NE(gone.err.find("no connection could be made"), std::string::npos) << gone.err;
}

}  // namespace
