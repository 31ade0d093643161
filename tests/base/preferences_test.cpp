#include "base/preferences.h"

#include <gtest/gtest.h>

#include "support/play_folder.h"
#include "support/write_limit.h"

namespace {

TEST(Preferences_test, FileGivesVolumeAndScaleWithinRange) {
  const struct {
    const char* what;
    const char* bytes;  // nullptr: no file at all
    int32_t volume;
    int32_t scale;
  } cases[] = {
      {"as written", "volume 3\nscale 2\n", 3, 2},
      {"either order, any blanks", "  scale 3 volume 0", 0, 3},
      {"no file", nullptr, 7, 1},
      {"empty file", "", 7, 1},
      {"only the scale", "scale 2\n", 7, 2},
      {"out of range", "volume 11\nscale 0\n", 10, 1},
      {"far out of range", "volume -5\nscale 99999\n", 0, 3},
      {"a name the game does not know", "music 4\nvolume 2\n", 2, 1},
      {"a damaged value stops the reading", "volume 4\nscale big\nvolume 9\n", 4, 1},
      {"a number too big to hold", "volume 99999999999999999999\n", 7, 1},
      {"binary", "\x01\xff\x00\x7f", 7, 1},
      {"the settings file's numbers", "1\n7\n", 7, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Play_folder folder;
    if (c.bytes != nullptr) {
      folder.write(preferences_file, c.bytes);
    }
    const Preferences read = read_preferences(preferences_file);
    EXPECT_EQ(read.volume, c.volume);
    EXPECT_EQ(read.scale, c.scale);
  }
}

TEST(Preferences_test, WritingReplacesTheWholeFileOrNothing) {
  Play_folder folder;
  folder.write(preferences_file, "volume 1\nscale 1\nmore that was there\n");
  EXPECT_TRUE(write_preferences(preferences_file, {5, 3}));
  EXPECT_EQ(folder.read(preferences_file), "volume 5\nscale 3\n");
  {
    Write_limit full_disk(1);
    EXPECT_FALSE(write_preferences(preferences_file, {9, 2}));
  }
  EXPECT_EQ(folder.read(preferences_file), "volume 5\nscale 3\n") << "the old file, whole";
}

}  // namespace
