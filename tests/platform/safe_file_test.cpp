/*
 * Checks that a save which fails halfway harms nothing on disk. The first test runs a table of
 * saves under a write limit and expects one line on stderr and the old file unchanged. The second
 * calls create_new_file directly, for a name already taken, a free one and a write cut off by the
 * limit. Both end by looking for leftover temporary files.
 */
#include "platform/files/safe_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/game_state.h"
#include "base/preferences.h"
#include "base/settings.h"
#include "profiles/high_scores.h"
#include "profiles/profile_file.h"
#include "support/play_folder.h"
#include "support/stderr_pipe.h"
#include "support/write_limit.h"

namespace {

// Whatever a save leaves behind besides the file itself.
bool temporary_files_left() {
  // The path is relative, so a Play_folder has to be alive here; directory_iterator throws if
  // there is no data directory.
  for (const auto& entry : std::filesystem::directory_iterator("data")) {
    if (entry.path().filename().string().find(".new-") != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(Safe_file_test, EverySaveThatFailsSaysSoInOneLineAndKeepsTheOldFile) {
  // Each told stops at the opening parenthesis, which leaves the reason that follows it unchecked.
  const struct {
    const char* what;
    const char* file;
    std::function<void()> save;
    const char* told;
  } saves[] = {
      {"a renamed player", "data/1.kro",
       [] {
         Player renamed;
         renamed.set_name("NEWNAME");
         renamed.slot = 1;
         save_player(renamed);
       },
       "velmo: the profile could not be saved to data/1.kro ("},
      {"the table after a flight", high_scores_file,
       [] {
         Player best[high_score_entries];
         write_best(best);
       },
       "velmo: the high-score table could not be saved to data/high_scores.kro ("},
      {"the options", settings_file,
       [] {
         write_settings(settings_file, {2, 9});
       },
       "velmo: the settings could not be saved to data/settings.kro ("},
      {"the preferences", preferences_file,
       [] {
         Preferences changed;
         changed.volume = 3;
         write_preferences(preferences_file, changed);
       },
       "velmo: the preferences could not be saved to data/preferences.kro ("},
  };
  for (const auto& s : saves) {
    SCOPED_TRACE(s.what);
    Play_folder folder;
    reset_game_state();
    // Written before the limit is set, since these 12 bytes would not fit into 1.
    folder.write(s.file, "the old file");
    Stderr_pipe err;
    {
      // A full disk, or a file-size limit (ulimit -f): the same refusal, even for root.
      Write_limit full_disk(1);
      s.save();
    }
    const std::string told = err.text();
    EXPECT_EQ(told.rfind(s.told, 0), 0u) << told;
    // An empty text would pass here, both sides being npos; the prefix check above rules that out.
    EXPECT_EQ(told.find('\n'), told.size() - 1) << "one line: " << told;
    EXPECT_EQ(folder.read(s.file), "the old file");
    EXPECT_FALSE(temporary_files_left());
  }
}

TEST(Safe_file_test, ANewFileNeverTakesTheNameOfOneThatIsThere) {
  Play_folder folder;
  folder.write("data/shot.png", "an older one");
  EXPECT_FALSE(create_new_file("data/shot.png", "a newer one"));
  // Read straight after the call, before another one can change errno.
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(folder.read("data/shot.png"), "an older one");
  EXPECT_TRUE(create_new_file("data/other.png", "a newer one"));
  EXPECT_EQ(folder.read("data/other.png"), "a newer one");
  {
    // The text below has 21 bytes, so a limit of 4 stops it partway.
    Write_limit full_disk(4);
    EXPECT_FALSE(create_new_file("data/third.png", "longer than the limit"));
  }
  EXPECT_FALSE(folder.exists("data/third.png")) << "nothing cut short is left";
  EXPECT_FALSE(temporary_files_left());
}

}  // namespace
