/*
 * Writes small preference files into a temporary Play_folder, runs read_preferences on them, and
 * checks both the values read and the bytes write_preferences puts back. Two helpers carry most
 * cases: read_from goes from text to a Preferences value, written_back from text through both
 * functions to text again. Together the tests pin a lenient format: a bad line costs its own
 * setting, never the rest, and a line the game doesn't know travels in other_lines and comes back
 * after the game's own. The expected texts spell out every own line in order, so a setting added
 * to the file has to be added to them too.
 */
#include "base/preferences.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <string>

#include "support/play_folder.h"
#include "support/write_limit.h"

namespace {

// Makes a fresh folder for each call, so no case sees the file of another. The text is a C string
// and ends at its first NUL; written_back takes a std::string for content that holds one.
Preferences read_from(const char* bytes) {
  Play_folder folder;
  if (bytes != nullptr) {
    folder.write(preferences_file, bytes);
  }
  // The path is the same for every folder, so the read has to happen while this folder still
  // exists; the result is complete before the folder is destroyed.
  return read_preferences(preferences_file);
}

// A whole number outside the range is moved to the nearest end: volume 11 reads as 10, volume -5
// as 0, scale 99999 as 3. A value that is no number, or too big to hold, gives the default
// instead. The two switches are not clamped: 2 counts as damage.
TEST(Preferences_test, EachLineGivesItsValueWithinRangeOrItsDefault) {
  const struct {
    const char* what;
    const char* bytes;  // nullptr: no file at all
    int32_t volume;
    int32_t scale;
    bool pause_on_focus_loss;
    // These two come last with their defaults, so a row that isn't about music or vsync can leave
    // them out and still have them checked.
    int32_t music = 5;
    bool vsync = false;
  } cases[] = {
      {"as written", "volume 3\nmusic 2\nscale 2\npause_on_focus_loss 0\n", 3, 2, false, 2},
      {"any order, any blanks", "  scale 3\n\nvolume   0\r\n", 0, 3, true},
      {"no file", nullptr, 7, 1, true},
      {"empty file", "", 7, 1, true},
      {"only the scale", "scale 2\n", 7, 2, true},
      {"out of range", "volume 11\nscale 0\n", 10, 1, true},
      {"far out of range", "volume -5\nscale 99999\n", 0, 3, true},
      {"a later line wins", "volume 4\nvolume 9\n", 9, 1, true},
      {"a damaged line gives its default, the others are read",
       "volume 4\nscale big\npause_on_focus_loss 2\nvolume 9 10\n", 7, 1, true},
      {"a number too big to hold", "volume 99999999999999999999\n", 7, 1, true},
      {"binary", "\x01\xff\x00\x7f", 7, 1, true},
      {"the settings file's numbers", "1\n7\n", 7, 1, true},
      {"the music out of range", "music 12\n", 7, 1, true, 10},
      {"the music off", "music 0\n", 7, 1, true, 0},
      {"the music damaged", "music loud\n", 7, 1, true, 5},
      {"vsync on", "vsync 1\n", 7, 1, true, 5, true},
      {"vsync damaged", "vsync 1\nvsync 2\n", 7, 1, true, 5, false},
  };
  // The last line of a name decides even when it is damaged: "volume 4" followed by "volume 9 10"
  // gives 7, the default, not 4. Likewise "vsync 1" followed by "vsync 2" gives off.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Preferences read = read_from(c.bytes);
    EXPECT_EQ(read.volume, c.volume);
    EXPECT_EQ(read.scale, c.scale);
    EXPECT_EQ(read.pause_on_focus_loss, c.pause_on_focus_loss);
    EXPECT_EQ(read.music, c.music);
    EXPECT_EQ(read.vsync, c.vsync);
  }
}

// Defaults here are A and S on the keyboard, a and b on the pad. When two actions claim one key
// both go back to their defaults, and a clash with a default counts as well: rocket on S meets the
// gun's own S and returns to A. Names are matched by case, so the pad button "A" is unknown while
// "a" exists.
TEST(Preferences_test, BindingsThatCannotFlyGiveTheActionsConcernedTheirDefaults) {
  const struct {
    const char* what;
    const char* bytes;
    int rocket_key;
    int gun_key;
    Pad_button rocket_button;
    Pad_button gun_button;
  } cases[] = {
      {"chosen", "key_rocket K\nkey_gun L\npad_rocket leftshoulder\npad_gun none\n", KEY_K, KEY_L,
       pad_leftshoulder, pad_none},
      {"a trigger", "pad_gun righttrigger\n", KEY_A, KEY_S, pad_a, pad_righttrigger},
      {"a name no key has", "key_rocket KAY\n", KEY_A, KEY_S, pad_a, pad_b},
      {"ESC may not fly", "key_rocket ESC\n", KEY_A, KEY_S, pad_a, pad_b},
      {"nor F12", "key_gun F12\n", KEY_A, KEY_S, pad_a, pad_b},
      {"nor F11, which switches to full screen", "key_rocket F11\n", KEY_A, KEY_S, pad_a, pad_b},
      {"a key bound twice", "key_rocket K\nkey_gun K\n", KEY_A, KEY_S, pad_a, pad_b},
      {"bound twice with a default", "key_rocket S\n", KEY_A, KEY_S, pad_a, pad_b},
      {"names no pad button has", "pad_rocket dpup\npad_gun A\n", KEY_A, KEY_S, pad_a, pad_b},
      {"a button bound twice", "pad_rocket y\npad_gun y\n", KEY_A, KEY_S, pad_a, pad_b},
      {"the pause button", "pad_rocket start\n", KEY_A, KEY_S, pad_a, pad_b},
      {"the back button", "pad_gun back\n", KEY_A, KEY_S, pad_a, pad_b},
      {"a damaged line", "key_rocket\npad_gun two\npad_rocket a b\n", KEY_A, KEY_S, pad_a, pad_b},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bindings read = read_from(c.bytes).bindings;
    EXPECT_EQ(read.keys[action_rocket], c.rocket_key);
    EXPECT_EQ(read.keys[action_gun], c.gun_key);
    EXPECT_EQ(read.buttons[action_rocket], c.rocket_button);
    EXPECT_EQ(read.buttons[action_gun], c.gun_button);
    EXPECT_EQ(read.keys[action_left], KEY_LEFT) << "the other actions keep theirs";
  }
}

// Pause and back follow other rules than the actions. They can't be none, and when both ask for y,
// pause keeps it and back returns to its default. If back takes x, the blast's default, the blast
// is left with no button. Swapping the two works, so a new choice is not refused for matching the
// other's default.
TEST(Preferences_test, ThePauseAndBackButtonsAreButtonsThatDifferAndFlyNoAction) {
  const struct {
    const char* what;
    const char* bytes;
    Pad_button pause;
    Pad_button back;
    Pad_button blast;
  } cases[] = {
      {"chosen", "pad_pause guide\npad_back leftstick\n", pad_guide, pad_leftstick, pad_x},
      {"none", "pad_pause none\npad_back none\n", pad_start, pad_back, pad_x},
      {"the same", "pad_pause y\npad_back y\n", pad_y, pad_back, pad_x},
      {"an action's", "pad_back x\n", pad_start, pad_x, pad_none},
      {"swapped", "pad_pause back\npad_back start\n", pad_back, pad_start, pad_x},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bindings read = read_from(c.bytes).bindings;
    EXPECT_EQ(read.pause_button, c.pause);
    EXPECT_EQ(read.back_button, c.back);
    EXPECT_EQ(read.buttons[action_blast], c.blast);
  }
}

// Until the pads went through SDL, the file held Allegro's numbers of an Xbox-style pad's buttons.
TEST(Preferences_test, TheButtonNumbersOfAnOlderFileReadAsTheButtonsTheyMeantAndAreWrittenAsNames) {
  const struct {
    // Kept as text because it is pasted into the file as it stands, and the last one would not fit
    // in 32 bits.
    const char* number;
    const char* name;  // of the button read, as it is written back
  } numbers[] = {
      {"0", "none"},
      {"1", "a"},
      {"2", "b"},
      {"3", "x"},
      {"4", "y"},
      {"5", "leftshoulder"},
      {"6", "rightshoulder"},
      {"7", "back"},
      {"8", "start"},
      {"9", "guide"},
      {"10", "leftstick"},
      {"11", "rightstick"},
      {"12", "x"},
      {"16", "x"},
      {"-1", "x"},
      {"99999999999", "x"},
  };
  // Numbers outside 0 to 11 give the blast its default, x. Rocket and gun are set to none because
  // they hold a and b by default, and numbers 1 and 2 would otherwise be refused as bound twice.
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.number);
    // Pause and back out of the way, so that every number can fly the blast.
    const Preferences read = read_from(("pad_pause misc1\npad_back touchpad\npad_blast " +
                                        std::string(n.number) + "\npad_rocket none\npad_gun none\n")
                                           .c_str());
    // The line ends on both sides make the match exact: without the last one, an expected "b"
    // would also be found in "back".
    EXPECT_NE(preferences_text(read).find("\npad_blast " + std::string(n.name) + "\n"),
              std::string::npos)
        << preferences_text(read);
  }

  // A whole file as the older game wrote it, with buttons of the player's choosing.
  Play_folder folder;
  folder.write(preferences_file,
               "volume 7\nmusic 5\nscale 1\npause_on_focus_loss 1\n"
               "key_left LEFT\nkey_right RIGHT\nkey_up UP\nkey_down DOWN\n"
               "key_rocket A\nkey_gun S\nkey_blast D\n"
               "pad_left 0\npad_right 0\npad_up 4\npad_down 0\n"
               "pad_rocket 5\npad_gun 6\npad_blast 1\npad_pause 8\npad_back 7\n");
  // The argument is read in full before the write begins, so reading and replacing the same file
  // is fine. The old text has no vsync line; the new one gains it with its default, 0.
  EXPECT_TRUE(write_preferences(preferences_file, read_preferences(preferences_file)));
  EXPECT_EQ(folder.read(preferences_file),
            "volume 7\nmusic 5\nscale 1\npause_on_focus_loss 1\nvsync 0\n"
            "key_left LEFT\nkey_right RIGHT\nkey_up UP\nkey_down DOWN\n"
            "key_rocket A\nkey_gun S\nkey_blast D\n"
            "pad_left none\npad_right none\npad_up y\npad_down none\n"
            "pad_rocket leftshoulder\npad_gun rightshoulder\npad_blast a\n"
            "pad_pause start\npad_back back\n");
}

// Names are compared whole: "music_style loud" is an unknown line and leaves music at 5. Unknown
// lines move behind the game's own but keep their order among themselves.
TEST(Preferences_test, WritingKeepsTheLinesOfANewerGameAndReplacesTheWholeFileOrNothing) {
  Play_folder folder;
  folder.write(preferences_file,
               "volume 1\nmusic_style loud\nkey_rocket K\nhaptics 3\n\x01 junk line\n");
  Preferences read = read_preferences(preferences_file);
  read.volume = 5;
  read.scale = 3;
  EXPECT_TRUE(write_preferences(preferences_file, read));
  EXPECT_EQ(folder.read(preferences_file),
            "volume 5\nmusic 5\nscale 3\npause_on_focus_loss 1\nvsync 0\n"
            "key_left LEFT\nkey_right RIGHT\nkey_up UP\nkey_down DOWN\n"
            "key_rocket K\nkey_gun S\nkey_blast D\n"
            "pad_left none\npad_right none\npad_up none\npad_down none\n"
            "pad_rocket a\npad_gun b\npad_blast x\npad_pause start\npad_back back\n"
            "music_style loud\nhaptics 3\n\x01 junk line\n");
  const std::string written = folder.read(preferences_file);
  {
    // The limit lasts only for this block, so the check after it reads the file normally. The
    // failed write must leave volume 5 on disk, not 9 and not a partial file.
    Write_limit full_disk(1);
    read.volume = 9;
    EXPECT_FALSE(write_preferences(preferences_file, read));
  }
  EXPECT_EQ(folder.read(preferences_file), written) << "the old file, whole";
}

// What the game writes of its own with every default, before the lines it keeps.
const std::string own_lines =
    "volume 7\nmusic 5\nscale 1\npause_on_focus_loss 1\nvsync 0\n"
    "key_left LEFT\nkey_right RIGHT\nkey_up UP\nkey_down DOWN\n"
    "key_rocket A\nkey_gun S\nkey_blast D\n"
    "pad_left none\npad_right none\npad_up none\npad_down none\n"
    "pad_rocket a\npad_gun b\npad_blast x\npad_pause start\npad_back back\n";

// The file as the game writes it back after reading `bytes`.
std::string written_back(const std::string& bytes) {
  Play_folder folder;
  folder.write(preferences_file, bytes);
  EXPECT_TRUE(write_preferences(preferences_file, read_preferences(preferences_file)));
  return folder.read(preferences_file);
}

TEST(Preferences_test, EveryLineItDoesNotKnowIsWrittenBackByteForByteInItsOrder) {
  // The name and its blank take 10 characters, so the line has 130 and would show up a short fixed
  // buffer.
  const std::string long_line = "long_line " + std::string(120, 'x');
  const char nul[] = "\x01 junk\0line\x7f\n";
  // The length is given because the text has a NUL inside; built from the pointer alone, the
  // string would stop after "junk". The 1 taken off is the literal's own terminator.
  const std::string nul_line(nul, sizeof nul - 1);
  const struct {
    const char* what;
    std::string bytes;
    std::string kept;  // what follows the game's own lines
  } cases[] = {
      {"a capital letter", "Upper_name 1\n", "Upper_name 1\n"},
      {"a name alone", "name_only\n", "name_only\n"},
      {"a value beyond ASCII", "utf8_value Zo\xc3\xab\n", "utf8_value Zo\xc3\xab\n"},
      {"a tab", "tabbed\tvalue\n", "tabbed\tvalue\n"},
      {"a hyphen", "hyphen-name 2\n", "hyphen-name 2\n"},
      {"130 characters", long_line + "\n", long_line + "\n"},
      {"control characters and a NUL", nul_line, nul_line},
      {"blanks around and within", "  spaced   out  \n", "  spaced   out  \n"},
      {"no line end at the end", "volume 7\nlast words", "last words\n"},
      {"CR LF: the content, not the CR", "crlf 1\r\nvolume 7\r\n", "crlf 1\n"},
      {"in their order, among the game's own", "zeta 1\nvolume 3\nalpha 2\nkey_rocket K\nmiddle\n",
       "zeta 1\nalpha 2\nmiddle\n"},
      {"blank lines say nothing", "\n\nfirst 1\n \t \r\n\r\nsecond 2\n\n", "first 1\nsecond 2\n"},
      {"a damaged line of the game's gives its default and is not kept",
       "volume loud\nkey_rocket\npad_gun two\nvsync 1 1\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string written = written_back(c.bytes);
    // 14 is the length of "pad_back back" with its line end. No case here changes that button or
    // chooses a world table, so this is the last of the game's own lines and what follows is what
    // was kept.
    const size_t own_end = written.find("pad_back back\n") + 14;
    ASSERT_GE(written.size(), own_end) << written;
    EXPECT_EQ(written.substr(own_end), c.kept);
    // And read again, nothing changes.
    EXPECT_EQ(written_back(written), written);
  }
}

TEST(Preferences_test, HundredsOfLinesItDoesNotKnowAreAllKept) {
  std::string lines;
  for (int i = 0; i < 200; ++i) {
    lines += "other_" + std::to_string(i) + " " + std::to_string(i * 7) + "\n";
  }
  testing::internal::CaptureStderr();
  // Volume 7 is the default, so the first part must equal own_lines exactly. The 200 lines take
  // about 3 KB, far below the limit, hence no message.
  EXPECT_EQ(written_back("volume 7\n" + lines), own_lines + lines);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Preferences_test, AFileBeyond64KbIsKeptUpTo64KbAndSaysSoInOneLine) {
  // A whole line each of 64 bytes, numbered, and the game's own at the start as it writes them.
  std::string huge = own_lines;
  // Each line is 64 characters plus its line end, which fits the buffer of 80.
  for (int i = 0; huge.size() < 600 * 1024; ++i) {
    char line[80];
    std::snprintf(line, sizeof line, "line_%06d %052d\n", i, i);
    huge += line;
  }
  // Since a later line wins, reading this one would turn the volume into 3.
  huge += "volume 3\n";
  Play_folder folder;
  folder.write(preferences_file, huge);
  testing::internal::CaptureStderr();
  const Preferences read = read_preferences(preferences_file);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "velmo: data/preferences.kro passes 64 KB; the lines beyond are not kept\n");
  EXPECT_EQ(read.volume, 7) << "a line beyond the first 64 KB is not read";
  ASSERT_TRUE(write_preferences(preferences_file, read));
  const std::string written = folder.read(preferences_file);
  EXPECT_LE(written.size(), 64u * 1024);
  // Only whole lines are kept, so the limit can waste less than one line of 65 bytes, well within
  // the 1 KB allowed here.
  EXPECT_GE(written.size(), 63u * 1024) << "the 64 KB are filled";
  // Comparing with the start of the input works because the input opens with the own lines just as
  // they are written, all at their defaults.
  EXPECT_EQ(huge.compare(0, written.size(), written), 0) << "the first lines, whole, in order";
  // What the game wrote reads back whole, without a word.
  testing::internal::CaptureStderr();
  // What is written stays within the limit that reading applies; otherwise each save would lose
  // more lines and repeat the message.
  EXPECT_EQ(read_preferences(preferences_file).other_lines, read.other_lines);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // A line the limit cuts is not read: "volume 10" would read as "volume 1".
  const std::string filler = "filler " + std::string(64 * 1024 - 8 - 8, 'f') + "\n";
  // The filler line is 65528 bytes, 8 short of 64 KB, so the limit falls right after "volume 1".
  // The cut line must be dropped, giving 7 rather than 1.
  folder.write(preferences_file, filler + "volume 10\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(read_preferences(preferences_file).volume, 7);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

namespace {

// The two settings are judged apart: a refused address leaves the table empty, yet a valid
// send_flights 1 beside it still counts. An empty world_table means off.
TEST(Preferences_test, TheWorldTableIsOffInAnOlderFileAndItsLinesComeOnceChosen) {
  const struct {
    const char* what;
    const char* bytes;
    const char* table;
    bool send;
  } cases[] = {
      {"an older file", "volume 3\nvsync 1\n", "", false},
      {"chosen", "world_table http://127.0.0.1:8090\nsend_flights 1\n", "http://127.0.0.1:8090",
       true},
      {"off", "world_table off\nsend_flights 0\n", "", false},
      {"sending to no table yet", "world_table off\nsend_flights 1\n", "", true},
      {"no address", "world_table file:///etc/passwd\nsend_flights 1\n", "", true},
      {"an address with a secret", "world_table http://me:pw@h\n", "", false},
      {"two words", "world_table http://h/ a\nsend_flights 1 0\n", "", false},
      {"no value", "world_table\nsend_flights\n", "", false},
      {"send out of range", "send_flights 2\n", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Preferences read = read_from(c.bytes);
    EXPECT_EQ(read.world_table, c.table);
    EXPECT_EQ(read.send_flights, c.send);
    // Even a refused value belongs to a name the game knows, so the line is not carried along as
    // an unknown one.
    EXPECT_TRUE(read.other_lines.empty()) << "the game's own lines";
  }
  EXPECT_EQ(written_back("volume 7\n"), own_lines) << "no table chosen: the file it always was";
  EXPECT_EQ(written_back("world_table https://scores.example.org/velmo\nsend_flights 1\n"),
            own_lines + "world_table https://scores.example.org/velmo\nsend_flights 1\n");
  // Choosing either setting writes both lines, the table as "off" when there is none. They stand
  // after the pad lines and before the kept ones.
  EXPECT_EQ(written_back("send_flights 1\nnotes mine\n"),
            own_lines + "world_table off\nsend_flights 1\nnotes mine\n");
}

}  // namespace
