#include "program/home.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/play_folder.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> everything_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.insert(entry.path().string());
  }
  return names;
}

// A path longer than the system takes, made of names it does take.
std::string too_long_below(const std::string& folder) {
  std::string path = folder;
  while (path.size() < 5000) {
    path += "/" + std::string(200, 'h');
  }
  return path;
}

// A home that cannot be had leaves nothing of the attempt behind, and touches nothing that was
// there before.
TEST(Home_test, AHomeThatCannotBeMadeLeavesNothingBehind) {
  Play_folder play;
  // Out of the way of the pictures, so that what is left over shows.
  const std::string ground = play.path() + "/ground";
  fs::create_directories(ground + "/there/before");
  std::ofstream(ground + "/there/before/note") << "mine";
  std::ofstream(ground + "/there/file") << "in the way";
  const struct {
    const char* what;
    std::string home;
    int why;
  } cases[] = {
      {"too long, every folder new", too_long_below(ground + "/new"), ENAMETOOLONG},
      {"too long below folders that were there", too_long_below(ground + "/there/before"),
       ENAMETOOLONG},
      {"a file on the way", ground + "/there/new/../file/home", ENOTDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::set<std::string> before = everything_in(ground);
    errno = 0;
    EXPECT_FALSE(enter_home(c.home));
    EXPECT_EQ(errno, c.why);
    EXPECT_EQ(everything_in(ground), before);
    EXPECT_EQ(fs::current_path().string(), play.path()) << "still where it was";
  }
  // A home that can be had keeps what was made for it.
  ASSERT_TRUE(enter_home(ground + "/new/home"));
  EXPECT_EQ(fs::current_path().string(), ground + "/new/home");
  EXPECT_TRUE(fs::is_directory(ground + "/new/home/data"));
}

}  // namespace
