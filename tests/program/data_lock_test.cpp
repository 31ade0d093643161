#include "program/data_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "program/startup.h"
#include "support/play_folder.h"

namespace {

std::set<std::string> everything_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.insert(entry.path().string());
  }
  return names;
}

TEST(Data_lock_test, OneGameAtATimeInAFolder) {
  Play_folder folder;
  {
    Data_lock first;
    ASSERT_TRUE(first.take("data"));
    Data_lock second;
    EXPECT_FALSE(second.take("data")) << "while the first game runs";
  }
  Data_lock after;
  EXPECT_TRUE(after.take("data")) << "once the first game has ended";
  Data_lock elsewhere;
  EXPECT_TRUE(elsewhere.take("no such folder")) << "nothing there to protect";
}

TEST(Data_lock_test, SecondGameInTheSameFolderSaysSoAndTouchesNothing) {
  Play_folder folder;
  folder.write("data/1.kro", "PONE\n700\n0\n1");
  folder.write("data/2.kro", "PTWO\n900\n0\n1");
  folder.write("data/high_scores.kro", "PTWO\n900\nPONE\n700\n");
  const std::set<std::string> before = everything_in(".");
  Data_lock running;
  ASSERT_TRUE(running.take("data"));

  std::vector<std::string> words = {"velmo"};
  std::vector<char*> argv = {words[0].data(), nullptr};
  testing::internal::CaptureStderr();
  EXPECT_EQ(velmo_main(1, argv.data()), 1);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("velmo is already running in this folder"), std::string::npos) << told;
  EXPECT_EQ(everything_in("."), before);
  EXPECT_EQ(folder.read("data/high_scores.kro"), "PTWO\n900\nPONE\n700\n");
}

}  // namespace
