/*
 * Feeds command lines to read_command_line and checks the action chosen, a part of the message for
 * mistakes, and the values kept from a few good lines. The second test goes through velmo_main
 * itself, with both output streams captured, for lines that print something and return a status.
 * Each test builds its argv by hand from strings it owns, which must stay alive and unmoved until
 * the call returns.
 */
#include "program/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/startup.h"

namespace {

using Action = Command_line::Action;

// Puts the program's name in front, as read_command_line gets it from the system: {"--scale", "3"}
// becomes an argc of 3. The pointers are taken only after the insertion, which may move the
// strings. The words die on return, so the Command_line handed back must hold copies and not point
// into argv.
Command_line read(std::vector<std::string> words) {
  words.insert(words.begin(), "velmo");
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  // argv ends in a null pointer that argc does not count, as in main.
  argv.push_back(nullptr);
  return read_command_line(static_cast<int>(words.size()), argv.data());
}

TEST(Command_line_test, OptionsAndTheirMistakes) {
  const struct {
    std::vector<std::string> words;
    Action action;
    // An empty string is found in any message, so the rows with "" check the action alone.
    const char* error;  // part of the message, for Action::wrong
  } cases[] = {
      {{}, Action::play, ""},
      {{"--help"}, Action::help, ""},
      {{"-h"}, Action::help, ""},
      {{"--version"}, Action::version, ""},
      {{"-V"}, Action::version, ""},
      {{"--replay", "a.vrp"}, Action::replay, ""},
      {{"--replay=a.vrp", "--headless"}, Action::replay, ""},
      {{"--replay", "a.vrp", "--frames", "out", "--every", "10"}, Action::replay, ""},
      {{"--fly"}, Action::wrong, "unknown option '--fly'"},
      {{"-x"}, Action::wrong, "unknown option '-x'"},
      {{"--replay"}, Action::wrong, "'--replay' needs a value"},
      {{"--replay", "a.vrp", "--frames"}, Action::wrong, "'--frames' needs a value"},
      {{"--replay", "a.vrp", "--frames", "out", "--every", "0"}, Action::wrong, "--every needs"},
      {{"--replay", "a.vrp", "--frames", "out", "--every", "5x"}, Action::wrong, "'5x'"},
      {{"--replay", "a.vrp", "--every", "5"}, Action::wrong, "--every goes with --frames"},
      {{"--headless"}, Action::wrong, "go with --replay"},
      {{"a.vrp"}, Action::wrong, "unexpected 'a.vrp'"},
      {{"--scale", "2"}, Action::play, ""},
      {{"--replay", "a.vrp", "--scale", "3"}, Action::replay, ""},
      {{"--scale", "4"}, Action::wrong, "--scale needs 1, 2 or 3, not '4'"},
      {{"--scale", "0"}, Action::wrong, "--scale needs 1, 2 or 3"},
      {{"--scale"}, Action::wrong, "'--scale' needs a value"},
      // An empty name is a mistake too, not "no replay".
      {{"--replay", ""}, Action::wrong, "--replay needs the name of a replay file"},
      {{"--replay="}, Action::wrong, "--replay needs the name"},
      {{"--replay", "a.vrp", "--frames", ""}, Action::wrong, "--frames needs the name of a folder"},
      {{"--replay", "http://127.0.0.1:8090/42", "--headless"}, Action::replay, ""},
      {{"--send", "a.vrp", "--player", "ACE"}, Action::send, ""},
      {{"--send", "a.vrp", "--player", "ACE", "--table", "https://h/v"}, Action::send, ""},
      {{"--send", "a.vrp"}, Action::wrong, "--send FILE goes with --player NAME"},
      {{"--player", "ACE"}, Action::wrong, "--send FILE goes with --player NAME"},
      {{"--send", "a.vrp", "--player", "ace"}, Action::wrong, "1 to 13 letters A-Z"},
      {{"--send", "a.vrp", "--player", "ABCDEFGHIJKLMN"}, Action::wrong, "1 to 13 letters A-Z"},
      {{"--send", "a.vrp", "--player", ""}, Action::wrong, "1 to 13 letters A-Z"},
      {{"--send", "", "--player", "ACE"}, Action::wrong, "--send needs the name"},
      {{"--send", "a.vrp", "--player", "ACE", "--table", "ftp://h"},
       Action::wrong,
       "--table needs a world table's address: it does not start with http://"},
      {{"--send", "a.vrp", "--player", "ACE", "--replay", "b.vrp"},
       Action::wrong,
       "--send goes with --player and --table alone"},
      {{"--send", "a.vrp", "--player", "ACE", "--scale", "2"},
       Action::wrong,
       "--send goes with --player and --table alone"},
  };
  // Several rows stand just past a limit: ABCDEFGHIJKLMN has 14 letters where 13 may be, --scale
  // is refused at 0 and at 4, and 5x shows that the whole word has to be a number, not only its
  // start.
  for (const auto& c : cases) {
    // The rows have no names, so a failure is traced by the words themselves.
    std::string line;
    for (const std::string& word : c.words) {
      line += word + " ";
    }
    SCOPED_TRACE(line);
    const Command_line read_line = read(c.words);
    EXPECT_EQ(read_line.action, c.action);
    EXPECT_NE(read_line.error.find(c.error), std::string::npos) << read_line.error;
  }
  // The table looks at actions and messages only; a value stored in the wrong field would show up
  // here.
  const Command_line replay =
      read({"--replay", "a.vrp", "--headless", "--frames", "out", "--every", "10"});
  EXPECT_EQ(replay.replay, "a.vrp");
  EXPECT_TRUE(replay.options.headless);
  EXPECT_EQ(replay.options.frames, "out");
  EXPECT_EQ(replay.options.every, 10);
  const Command_line send = read({"--send", "a.vrp", "--player", "ACE", "--table", "http://h:1"});
  EXPECT_EQ(send.send, "a.vrp");
  EXPECT_EQ(send.player, "ACE");
  EXPECT_EQ(send.table, "http://h:1");
  EXPECT_EQ(read({"--scale", "3"}).scale, 3);
  // 0 stands for no --scale at all. It cannot be mixed up with a size that was asked for, because
  // --scale 0 is a mistake.
  EXPECT_EQ(read({}).scale, 0) << "as the preferences say";
}

TEST(Command_line_test, HelpVersionAndMistakesAnswerWithoutStartingTheGame) {
  const struct {
    std::vector<std::string> words;
    int status;
    // One piece of text to find in each stream, which is why --help has two rows. An empty one
    // asks nothing of its stream.
    const char* out;
    const char* err;
  } cases[] = {
      {{"velmo", "--help"}, 0, "--replay FILE", ""},
      {{"velmo", "--help"}, 0, "--scale N", ""},
      {{"velmo", "--version"}, 0, "velmo 1.", ""},
      {{"velmo", "--replay"}, 2, "", "Try 'velmo --help'"},
  };
  for (const auto& c : cases) {
    // A copy, because `c` is const and argv needs pointers to characters that may be written.
    std::vector<std::string> words = c.words;
    std::vector<char*> argv;
    for (std::string& word : words) {
      argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // A failure here must not leave the test, as ASSERT_EQ would: the captures begun above are
    // ended only by the two calls that follow.
    EXPECT_EQ(velmo_main(static_cast<int>(words.size()), argv.data()), c.status);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find(c.out), std::string::npos) << out;
    EXPECT_NE(err.find(c.err), std::string::npos) << err;
  }
}

}  // namespace
