/*
 * Checks that a data folder can be held by one game at a time, and what the player is told when it
 * cannot be had. A lock lasts as long as its Data_lock object, so the inner blocks stand for a
 * game that runs and then ends. Most tests call take directly; the last two start velmo_main and
 * compare the files before and after. Play_folder comes first in each test, because names such as
 * "data" are relative to the folder it sets up.
 */
#include "program/data_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "program/startup.h"
#include "support/play_folder.h"

// Outcomes by name in a failure's message.
void PrintTo(Data_lock::Outcome outcome, std::ostream* out) {
  // Indexed by the enumerator's value, so the names must keep the order of Data_lock::Outcome: an
  // enumerator added there without a name here would read past the end.
  const char* const names[] = {"locked", "nothing_there", "held_elsewhere", "not_a_folder",
                               "unlockable"};
  *out << names[static_cast<int>(outcome)];
}

namespace {

// Collects paths, not contents: comparing two sets shows what was made or removed, while a
// rewritten file has to be read to be noticed.
std::set<std::string> everything_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.insert(entry.path().string());
  }
  return names;
}

using Outcome = Data_lock::Outcome;

TEST(Data_lock_test, OneGameAtATimeInAFolder) {
  Play_folder folder;
  {
    Data_lock first;
    ASSERT_EQ(first.take("data"), Outcome::locked);
    // Both locks belong to one process. A lock owned by the process, as fcntl record locks are,
    // would be granted a second time and fail the check below.
    Data_lock second;
    EXPECT_EQ(second.take("data"), Outcome::held_elsewhere) << "while the first game runs";
  }
  Data_lock after;
  EXPECT_EQ(after.take("data"), Outcome::locked) << "once the first game has ended";
  Data_lock elsewhere;
  EXPECT_EQ(elsewhere.take("no such folder"), Outcome::nothing_there);
  EXPECT_FALSE(folder.exists("data/.lock")) << "a folder that can be read is locked itself";
}

// As open(2) answers for a folder without read permission, to any player but root.
int refuse_reading(const char*) {
  // Failing by hand brings on the lock file even when the tests run as root, whom permission bits
  // do not stop.
  errno = EACCES;
  return -1;
}

// A folder the game may write but not read (mode 0300) is locked through a file in it.
TEST(Data_lock_test, AFolderThatCannotBeReadIsLockedThroughAFileInIt) {
  const struct {
    const char* what;
    Data_lock::Folder_opener open_folder;
    mode_t mode;
  } cases[] = {
      {"the folder cannot be opened", refuse_reading, 0700},
      // Root reads any folder: this case shows the real thing only to other players.
      {"mode 0300", nullptr, 0300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.mode == 0300 && geteuid() == 0) {
      continue;
    }
    Play_folder folder;
    ASSERT_EQ(chmod("data", c.mode), 0);
    {
      Data_lock first(c.open_folder);
      ASSERT_EQ(first.take("data"), Outcome::locked);
      Data_lock second(c.open_folder);
      EXPECT_EQ(second.take("data"), Outcome::held_elsewhere) << "while the first game runs";
    }
    Data_lock after(c.open_folder);
    EXPECT_EQ(after.take("data"), Outcome::locked) << "once the first game has ended";
    // Mode 0300 forbids listing the folder, which removing it with its contents needs, so reading
    // is allowed again before the round ends.
    chmod("data", 0700);
    EXPECT_TRUE(folder.exists("data/.lock"));
  }
}

// When neither the folder nor a file in it can be locked, the game does not start.
TEST(Data_lock_test, AFolderThatCannotBeLockedAtAllIsSaidSo) {
  Play_folder folder;
  // A lock file that is not one: a folder, or a link leading elsewhere.
  const char* in_the_way[] = {"folder", "link"};
  for (const char* what : in_the_way) {
    SCOPED_TRACE(what);
    std::filesystem::remove_all("data/.lock");
    if (std::string(what) == "folder") {
      std::filesystem::create_directory("data/.lock");
    } else {
      // The target does not exist: an open that creates files and follows links would make
      // "elsewhere", which the check below would find.
      std::filesystem::create_symlink(folder.path() + "/elsewhere", "data/.lock");
    }
    // The refusing opener is needed to reach data/.lock at all; a folder that can be opened is
    // locked itself and the obstacle would go unnoticed.
    Data_lock lock(refuse_reading);
    EXPECT_EQ(lock.take("data"), Outcome::unlockable);
    EXPECT_FALSE(folder.exists("elsewhere")) << "nothing made where the link leads";
  }
}

TEST(Data_lock_test, ADataThatIsNotAFolderIsNoPlaceForTheGame) {
  Play_folder folder;
  const struct {
    const char* what;
    void (*make)();
  } cases[] = {
      {"a file", [] { std::ofstream("not_a_folder") << "data"; }},
      {"a dangling link", [] { std::filesystem::create_symlink("gone", "not_a_folder"); }},
      {"a loop of links", [] { std::filesystem::create_symlink("not_a_folder", "not_a_folder"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes a link itself without following it, so even the loop can be cleared. In the first
    // round there is nothing to remove, which is no error.
    std::filesystem::remove("not_a_folder");
    c.make();
    Data_lock lock;
    EXPECT_EQ(lock.take("not_a_folder"), Outcome::not_a_folder);
  }
}

TEST(Data_lock_test, SecondGameInTheSameFolderSaysSoAndTouchesNothing) {
  Play_folder folder;
  folder.write("data/1.kro", "PONE\n700\n0\n1");
  folder.write("data/2.kro", "PTWO\n900\n0\n1");
  folder.write("data/high_scores.kro", "PTWO\n900\nPONE\n700\n");
  // Taken before the lock, so the comparison at the end also shows that holding it adds no file to
  // the folder.
  const std::set<std::string> before = everything_in(".");
  Data_lock running;
  ASSERT_EQ(running.take("data"), Outcome::locked);

  std::vector<std::string> words = {"velmo"};
  std::vector<char*> argv = {words[0].data(), nullptr};
  testing::internal::CaptureStderr();
  EXPECT_EQ(velmo_main(1, argv.data()), 1);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("velmo is already running in this folder"), std::string::npos) << told;
  EXPECT_EQ(everything_in("."), before);
  EXPECT_EQ(folder.read("data/high_scores.kro"), "PTWO\n900\nPONE\n700\n");
}

// A home whose data is not a folder is named at start, before anything is read or written.
TEST(Data_lock_test, AHomeWhoseDataIsNotAFolderIsToldAtStartWithStatusOne) {
  Play_folder folder;
  // Not the game's folder, so that the game goes to the home VELMO_HOME names.
  folder.remove("data/menu.bmp");
  const std::string home = folder.path() + "/home";
  std::filesystem::create_directory(home);
  const char* before = std::getenv("VELMO_HOME");
  // The text is copied because setenv may invalidate what getenv returned; afterwards the pointer
  // only tells whether the variable was set.
  const std::string kept = before != nullptr ? before : "";
  setenv("VELMO_HOME", home.c_str(), 1);
  const struct {
    const char* what;
    void (*make)(const std::string& home);
  } cases[] = {
      {"a file", [](const std::string& home) { std::ofstream(home + "/data") << "data"; }},
      {"a dangling link",
       [](const std::string& home) { std::filesystem::create_symlink("gone", home + "/data"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(home + "/data");
    c.make(home);
    const std::set<std::string> files = everything_in(home);
    std::vector<std::string> words = {"velmo"};
    std::vector<char*> argv = {words[0].data(), nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(velmo_main(1, argv.data()), 1);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("velmo: the game's folder " + home +
                        " cannot be used: its data is not a "
                        "folder. VELMO_HOME can name another.\n"),
              std::string::npos)
        << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_EQ(everything_in(home), files) << "nothing made, nothing changed";
    // Each round starts from the play folder again, whatever directory velmo_main left as the
    // current one.
    std::filesystem::current_path(folder.path());
  }
  // A variable that was not set is removed again, since an empty value is not the same as none.
  if (before != nullptr) {
    setenv("VELMO_HOME", kept.c_str(), 1);
  } else {
    unsetenv("VELMO_HOME");
  }
}

}  // namespace
