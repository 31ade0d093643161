#include "base/table_address.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/preferences.h"
#include "support/stderr_pipe.h"

namespace {

TEST(Table_address_test, OnlyAnHttpOrHttpsAddressOfAHostIsATablesAddress) {
  const struct {
    std::string address;
    const char* problem;  // part of what is said; "" for an address
  } cases[] = {
      {"http://127.0.0.1:8090", ""},
      {"https://scores.example.org", ""},
      {"HTTPS://Scores.Example.org/velmo/", ""},
      {"http://[::1]:8090", ""},
      {"http://[::1]", ""},
      {"http://localhost:65535/a-b_c.d~e%20", ""},
      {"ftp://scores.example.org", "does not start with http:// or https://"},
      {"scores.example.org", "does not start with"},
      {"", "does not start with"},
      {"http://", "names no host"},
      {"http://:8090", "names no host"},
      {"http://user:secret@scores.example.org", "user name"},
      {"http://scores.example.org:0", "port"},
      {"http://scores.example.org:65536", "port"},
      {"http://scores.example.org:", "port"},
      {"http://scores.example.org:80a", "port"},
      {"http://scores example.org", "host holds"},
      {"http://-scores.example.org", "host holds"},
      {"http://scores.example.org/?player=ACE", "path holds"},
      {"http://scores.example.org/#top", "path holds"},
      {"http://scores.example.org/a b", "path holds"},
      {"http://scores.example.org/\n", "path holds"},
      {"http://scores.example.org/%s%n", "no escape"},
      {"http://scores.example.org/%4", "no escape"},
      {"http://sc\xc3\xb6res.example.org", "host holds"},
      {"http://[::1", "IPv6"},
      {"http://[zz]:80", "IPv6"},
      {"http://[::1]x", "IPv6"},
      {"http://" + std::string(120, 'a'), "longer than 120"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const std::string problem = table_address_problem(c.address);
    if (c.problem[0] == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

TEST(Table_address_test, RequestsGoUnderTheAddressAndTheHostIsWhatALineShows) {
  EXPECT_EQ(table_url("http://h:1", "/api/table"), "http://h:1/api/table");
  EXPECT_EQ(table_url("http://h:1/velmo//", "/api/table"), "http://h:1/velmo/api/table");
  EXPECT_EQ(table_host("https://scores.example.org/velmo"), "scores.example.org");
  EXPECT_EQ(table_host("http://127.0.0.1:8090"), "127.0.0.1:8090");
  for (const char c : std::string("az09AZ:/.-_~%[]")) {
    EXPECT_TRUE(address_character(c)) << c;
  }
  for (const char c : std::string(" ?#@!\"'<>\\{}|^`\t\r\n")) {
    EXPECT_FALSE(address_character(c)) << static_cast<int>(c);
  }
  EXPECT_FALSE(address_character(0xe9));
}

TEST(Table_address_test, TheVariableGivesTheAddressForTheRunAndOneThatIsNoneIsSaidAndLeftOut) {
  Preferences run;
  run.world_table = "http://from-the-file:1";
  unsetenv(table_address_variable);
  EXPECT_FALSE(take_table_address_variable(run));
  EXPECT_EQ(run.world_table, "http://from-the-file:1");

  setenv(table_address_variable, "http://127.0.0.1:8090", 1);
  EXPECT_TRUE(take_table_address_variable(run));
  EXPECT_EQ(run.world_table, "http://127.0.0.1:8090");

  setenv(table_address_variable, "file:///etc/passwd %s%n", 1);
  Stderr_pipe errors;
  EXPECT_FALSE(take_table_address_variable(run));
  const std::string said = errors.text();
  EXPECT_NE(said.find("VELMO_SCORES_URL is no world table's address"), std::string::npos) << said;
  EXPECT_EQ(said.find("passwd"), std::string::npos) << "what it held is not repeated";
  EXPECT_EQ(run.world_table, "http://127.0.0.1:8090");
  unsetenv(table_address_variable);
}

}  // namespace
