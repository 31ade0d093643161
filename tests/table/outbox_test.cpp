/*
 * Checks the folder where flights wait to be sent: how a file's name carries player and replay,
 * and what happens to files that are no flight. Listing judges a file by its name, and reading it
 * judges the content; whichever finds it bad renames it to .damaged, so that it is not met again.
 */
#include "table/outbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/play_folder.h"
#include "support/stderr_pipe.h"

namespace {

// Gives an empty string when the file cannot be opened, so a test should check for that before
// using the bytes.
std::string committed_replay() {
  std::ifstream file(VELMO_SOURCE_DIR "/tests/replays/base_completed.vrp", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A player has 1 to 13 capital letters here: the name of 13 passes and that of 14 gives no file
// name. A replay with a slash or a space in its name is refused too.
TEST(Outbox_test, AFlightsNameIsItsPlayersAndItsReplaysAndReadsBack) {
  const struct {
    const char* player;
    const char* replay;
    const char* file;  // "" for no name
  } cases[] = {
      {"ACE", "2027-01-03_17-09-50_p1_m1.vrp", "ACE.2027-01-03_17-09-50_p1_m1.vrp"},
      {"ABCDEFGHIJKLM", "a-2.vrp", "ABCDEFGHIJKLM.a-2.vrp"},
      {"ABCDEFGHIJKLMN", "a.vrp", ""},
      {"", "a.vrp", ""},
      {"---", "a.vrp", ""},
      {"ace", "a.vrp", ""},
      {"ACE", "a.bmp", ""},
      {"ACE", ".vrp", ""},
      {"ACE", "../a.vrp", ""},
      {"ACE", "a b.vrp", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " " + c.replay);
    EXPECT_EQ(outbox_name(c.player, c.replay), c.file);
    if (c.file[0] != '\0') {
      Outbox_flight read;
      ASSERT_TRUE(read_outbox_name(c.file, read));
      EXPECT_EQ(read.player, c.player);
      EXPECT_EQ(read.replay, c.replay);
    }
  }
  Outbox_flight read;
  EXPECT_FALSE(read_outbox_name("ace.a.vrp", read));
  // No dot parts the player from the replay.
  EXPECT_FALSE(read_outbox_name("ACEa.vrp", read));
}

TEST(Outbox_test, FlightsWaitOldestFirstAndDamagedFilesAreSetAside) {
  Play_folder folder;
  const std::string bytes = committed_replay();
  ASSERT_FALSE(bytes.empty());
  // The newer flight is put in first, and its player sorts before BOB, so neither the order of
  // writing nor that of the file names gives the order expected below.
  ASSERT_TRUE(put_in_outbox(
      {"ACE.2027-01-02_10-00-00_p1_m1.vrp", "ACE", "2027-01-02_10-00-00_p1_m1.vrp"}, bytes));
  ASSERT_TRUE(put_in_outbox(
      {"BOB.2027-01-01_10-00-00_p2_m1.vrp", "BOB", "2027-01-01_10-00-00_p2_m1.vrp"}, bytes));
  folder.write("data/outbox/ACE.2027-01-03_10-00-00_p1_m1.vrp", "a picture, say");
  // Half a replay under a good name: it is listed, and found out only when read.
  folder.write("data/outbox/ACE.2027-01-04_10-00-00_p1_m1.vrp", bytes.substr(0, bytes.size() / 2));
  // The 70000 bytes added are more than the 65536 allowed, whatever the replay's own size.
  folder.write("data/outbox/ACE.2027-01-05_10-00-00_p1_m1.vrp", bytes + std::string(70000, 'x'));
  folder.write("data/outbox/not a flight.vrp", bytes);
  // Not the outbox's: a save's temporary file, one set aside before, the player's notes.
  folder.write("data/outbox/ACE.2027-01-06_10-00-00_p1_m1.vrp.new-Ab12Cd", bytes);
  folder.write("data/outbox/ACE.2027-01-00_10-00-00_p1_m1.vrp.damaged", bytes);
  folder.write("data/outbox/notes.txt", "mine");
  // A named pipe with a flight's name. A plain open for reading would wait for a writer, so the
  // listing has to leave it out by its kind.
  ASSERT_EQ(
      mkfifo((folder.path() + "/data/outbox/ACE.2027-01-07_10-00-00_p1_m1.vrp").c_str(), 0600), 0);

  // In place before the listing, which already complains of the badly named file.
  Stderr_pipe errors;
  const std::vector<Outbox_flight> flights = outbox_flights();
  // Two good flights, then the picture, the half replay and the one too large.
  ASSERT_EQ(flights.size(), 5u) << "the badly named one is set aside at once";
  EXPECT_EQ(flights[0].player, "BOB") << "oldest first";
  std::string read;
  EXPECT_TRUE(read_outbox_flight(flights[0], read));
  EXPECT_EQ(read, bytes);
  EXPECT_TRUE(read_outbox_flight(flights[1], read));
  // A failed read also renames the file, so each of these three is gone under its old name.
  for (size_t f = 2; f < flights.size(); ++f) {
    SCOPED_TRACE(flights[f].file);
    EXPECT_FALSE(read_outbox_flight(flights[f], read));
    EXPECT_TRUE(folder.exists("data/outbox/" + flights[f].file + ".damaged"));
    EXPECT_FALSE(folder.exists("data/outbox/" + flights[f].file));
  }
  const std::string said = errors.text();
  EXPECT_NE(said.find("data/outbox/not a flight.vrp is no flight to send (its name is not "
                      "PLAYER.REPLAY.vrp); set aside as not a flight.vrp.damaged"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("ACE.2027-01-03_10-00-00_p1_m1.vrp is no flight to send (it is not a "
                      "velmo replay)"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("ACE.2027-01-05_10-00-00_p1_m1.vrp is no flight to send (it is larger "
                      "than 64 KiB)"),
            std::string::npos)
      << said;
  for (const char* kept : {"ACE.2027-01-06_10-00-00_p1_m1.vrp.new-Ab12Cd",
                           "ACE.2027-01-00_10-00-00_p1_m1.vrp.damaged", "notes.txt"}) {
    EXPECT_TRUE(folder.exists(std::string("data/outbox/") + kept)) << kept;
  }

  take_out_of_outbox(flights[0]);
  EXPECT_FALSE(folder.exists("data/outbox/" + flights[0].file));
  // Of the five, three were set aside and one was taken out, which leaves ACE's flight of
  // 2027-01-02.
  EXPECT_EQ(outbox_flights().size(), 1u) << "set aside for good";
}

}  // namespace
