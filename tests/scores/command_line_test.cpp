/*
 * Checks how read_scores_command_line turns the program's words into a Scores_command_line. Each
 * case goes through read(), which builds an argument array like the one main receives. Good lines
 * are checked by the fields they fill, wrong ones by the action wrong and a piece of the error
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scores/scores_command_line.h"

namespace {

// The pointers in argv point into the strings of words, so the program name is inserted first:
// inserting later could move the strings and leave the pointers dangling. The closing null is not
// counted in the size passed, as with main's argc.
Scores_command_line read(std::vector<std::string> words) {
  words.insert(words.begin(), "velmo-scores");
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  return read_scores_command_line(static_cast<int>(words.size()), argv.data());
}

using Action = Scores_command_line::Action;

TEST(Scores_command_line, ServeAndVerifyTakeTheirOptions) {
  // With no options the defaults show: the loopback address, a folder as store, and -1 verifiers,
  // which stands apart from an explicit 0.
  Scores_command_line line = read({"serve"});
  EXPECT_EQ(line.action, Action::serve);
  EXPECT_EQ(line.host, "127.0.0.1");
  EXPECT_EQ(line.port, 8090);
  EXPECT_EQ(line.store, "scores-data");
  EXPECT_EQ(line.verifiers, -1);

  line = read({"serve", "--listen", "0.0.0.0:9000", "--data", "/srv/scores", "--verifiers", "0",
               "--rate", "0", "--site", "build/web"});
  EXPECT_EQ(line.action, Action::serve) << line.error;
  EXPECT_EQ(line.host, "0.0.0.0");
  EXPECT_EQ(line.port, 9000);
  EXPECT_EQ(line.store, "/srv/scores");
  EXPECT_EQ(line.verifiers, 0);
  EXPECT_EQ(line.rate, 0);
  EXPECT_EQ(line.site, "build/web");
  EXPECT_TRUE(line.allowed_origins.empty());

  // A repeated --allow-origin adds to the list and keeps the order given, unlike the store, which
  // may be named only once.
  line =
      read({"serve", "--allow-origin", "http://127.0.0.1:8080", "--allow-origin",
            "https://velmo.example", "--allow-origin", "http://[::1]:80", "--allow-origin", "*"});
  EXPECT_EQ(line.action, Action::serve) << line.error;
  EXPECT_EQ(line.allowed_origins,
            (std::vector<std::string>{"http://127.0.0.1:8080", "https://velmo.example",
                                      "http://[::1]:80", "*"}));

  // The brackets of an IPv6 host are needed to tell its colons from the port's and are not part of
  // the host read. Port 0 is accepted, and --database fills the same store field as --data.
  line = read({"serve", "--listen", "[::1]:0", "--database", "postgresql://velmo@db/scores"});
  EXPECT_EQ(line.host, "::1");
  EXPECT_EQ(line.port, 0);
  EXPECT_EQ(line.store, "postgresql://velmo@db/scores");

  line = read({"verify", "--database", "postgres://db/scores", "--service", "1234"});
  EXPECT_EQ(line.action, Action::verify) << line.error;
  EXPECT_EQ(line.service, 1234);
  EXPECT_EQ(read({"serve", "--help"}).action, Action::help);
  EXPECT_EQ(read({"--version"}).action, Action::version);
}

// Each told is only a fragment of the message, so the wording around it may change. An origin with
// even a bare closing slash is refused, because the Origin header of a browser carries no path. An
// empty --data lacks a value, while an empty --allow-origin is told as a malformed origin.
TEST(Scores_command_line, WrongWordsAreToldAndStartNothing) {
  const struct {
    std::vector<std::string> words;
    const char* told;
  } cases[] = {
      {{}, "serve or verify"},
      {{"--listen", "1:2"}, "serve or verify"},
      {{"play"}, "unknown command 'play'"},
      {{"serve", "--bogus"}, "unknown option '--bogus'"},
      {{"serve", "--listen"}, "needs a value"},
      {{"serve", "--listen", "8090"}, "HOST:PORT"},
      {{"serve", "--listen", "host:99999"}, "HOST:PORT"},
      {{"serve", "--listen", ":8090"}, "HOST:PORT"},
      {{"serve", "--verifiers", "-1"}, "0 to 256"},
      {{"serve", "--verifiers", "many"}, "0 to 256"},
      {{"serve", "--rate", "1.5"}, "flights a minute"},
      {{"serve", "--data", "a", "--data", "b"}, "one store"},
      {{"serve", "--data", "a", "--database", "postgresql://b"}, "one store"},
      {{"serve", "--database", "/a/folder"}, "postgresql:// URL"},
      {{"serve", "--data", "postgresql://db"}, "--database URL"},
      {{"serve", "--data", ""}, "needs a value"},
      {{"serve", "--service", "12"}, "goes with verify"},
      {{"verify", "--listen", "127.0.0.1:1"}, "go with serve"},
      {{"serve", "extra"}, "unexpected 'extra'"},
      {{"serve", "--allow-origin", "http://127.0.0.1:8080/"}, "no path"},
      {{"serve", "--allow-origin", "http://127.0.0.1:8080/play/"}, "no path"},
      {{"serve", "--allow-origin", "ftp://host"}, "no path"},
      {{"serve", "--allow-origin", "127.0.0.1:8080"}, "no path"},
      {{"serve", "--allow-origin", "http://"}, "no path"},
      {{"serve", "--allow-origin", "http://a b"}, "no path"},
      {{"serve", "--allow-origin", ""}, "no path"},
      {{"verify", "--allow-origin", "*"}, "go with serve"},
  };
  for (const auto& c : cases) {
    const Scores_command_line line = read(c.words);
    EXPECT_EQ(line.action, Action::wrong) << c.told;
    EXPECT_NE(line.error.find(c.told), std::string::npos) << line.error;
  }
}

}  // namespace
