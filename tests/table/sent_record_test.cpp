/*
 * Checks the text file that remembers which replays the table has, and under which id: how lines
 * are added, which are passed over, and which go when it is full.
 */
#include "table/sent_record.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/play_folder.h"

namespace {

TEST(Sent_record_test, EachFlightTheTableHasIsOneLineOfItsReplayAndItsId) {
  Play_folder folder;
  EXPECT_TRUE(record_sent({"2027-01-03_17-09-50_p1_m1.vrp", 42}));
  EXPECT_TRUE(record_sent({"2027-01-03_17-19-00_p1_m2.vrp", 43}));
  // The replay alone decides: this counts as success, but id 42 stays and 99 is not written.
  EXPECT_TRUE(record_sent({"2027-01-03_17-09-50_p1_m1.vrp", 99})) << "once";
  EXPECT_EQ(folder.read(sent_record_file),
            "2027-01-03_17-09-50_p1_m1.vrp 42\n2027-01-03_17-19-00_p1_m2.vrp 43\n");
  EXPECT_FALSE(record_sent({"two words.vrp", 5})) << "names are single words";
  EXPECT_FALSE(record_sent({"a.vrp", 0}));
}

TEST(Sent_record_test, LinesThatAreNoFlightArePassedOverAndTheNewestThousandKept) {
  std::istringstream damaged(
      "a.vrp 1\n\nb.vrp\nc.vrp x\nd.vrp 2 more\ne.vrp 012\nf.vrp -4\ng.vrp 3\r\nh.vrp 4");
  // Kept are a.vrp, g.vrp despite its carriage return, and h.vrp without a line end. An id such as
  // 012 or -4 spoils its line.
  const std::vector<Sent_flight> read = read_sent_record(damaged);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].replay, "a.vrp");
  EXPECT_EQ(read[1].replay, "g.vrp");
  EXPECT_EQ(read[1].id, 3);
  EXPECT_EQ(read[2].id, 4);

  Play_folder folder;
  std::string many;
  // The file starts full, so one more flight pushes out r1.
  for (size_t k = 1; k <= sent_record_lines; ++k) {
    many += "r" + std::to_string(k) + ".vrp " + std::to_string(k) + "\n";
  }
  folder.write(sent_record_file, many);
  EXPECT_TRUE(record_sent({"newest.vrp", 5000}));
  const std::vector<Sent_flight> kept = read_sent_record();
  ASSERT_EQ(kept.size(), sent_record_lines);
  EXPECT_EQ(kept.front().replay, "r2.vrp");
  EXPECT_EQ(kept.back().replay, "newest.vrp");
}

}  // namespace
