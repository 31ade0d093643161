// A flight flown in its own process under limits: whatever it does, the verifier gets a verdict
// and goes on.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "scores/scratch_folder.h"
#include "scores/verify/sandbox.h"

namespace {

class Sandbox_test : public ::testing::Test {
 protected:
  Sandbox_test() {
    sandbox = verifier_sandbox(folder.path());
    // Small limits, so that running past one is quick.
    sandbox.cpu_seconds = 1;
    sandbox.wall_seconds = 3;
  }
  Scratch_folder folder;
  Sandbox sandbox;
};

Verdict verified_in_tick(int ticks) {
  Verdict verdict;
  verdict.verified = true;
  verdict.end = "completed";
  verdict.ticks = ticks;
  verdict.score = 7900;
  verdict.reason = "quoted \"text\"\n";
  return verdict;
}

TEST_F(Sandbox_test, TheFlightsVerdictComesBackWithItsTime) {
  const Verdict verdict = fly_in_sandbox([] { return verified_in_tick(3101); }, sandbox);
  EXPECT_TRUE(verdict.verified) << verdict.reason;
  EXPECT_EQ(verdict.end, "completed");
  EXPECT_EQ(verdict.ticks, 3101);
  EXPECT_EQ(verdict.score, 7900);
  EXPECT_EQ(verdict.reason, "quoted \"text\"\n");
  EXPECT_GT(verdict.seconds, 0);
  EXPECT_LT(verdict.seconds, 3);
}

TEST_F(Sandbox_test, AFlightThatGoesWrongIsOneThatCouldNotBeFlown) {
  const struct {
    const char* what;
    Verdict (*flight)();
    const char* told;
  } cases[] = {
      {"a crash",
       [] {
         raise(SIGSEGV);
         return Verdict{};
       },
       "crashed the game (SEGV)"},
      {"an abort", []() -> Verdict { std::abort(); }, "crashed the game (ABRT)"},
      {"endless work",
       [] {
         volatile unsigned spin = 0;
         while (true) {
           spin = spin + 1;
         }
         return Verdict{};
       },
       "1 s of processor time"},
      {"endless waiting",
       [] {
         while (true) {
           pause();
         }
         return Verdict{};
       },
       "3 s a flight may take"},
      {"a file written",
       [] {
         std::FILE* file = std::fopen("written", "w");
         if (file != nullptr) {
           std::fputs("anything", file);
           std::fclose(file);
         }
         return verified_in_tick(1);
       },
       "tried to write a file"},
      {"an exit of its own", []() -> Verdict { _exit(3); }, "ended with status 3"},
      {"an answer of garbage",
       []() -> Verdict {
         (void)!write(3, "{\"verified\": tr", 15);
         _exit(0);
       },
       "answer was damaged"},
      {"a failure thrown", []() -> Verdict { throw std::runtime_error("the pictures are gone"); },
       "could not be flown: the pictures are gone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Verdict verdict = fly_in_sandbox(c.flight, sandbox);
    EXPECT_FALSE(verdict.verified);
    EXPECT_NE(verdict.reason.find(c.told), std::string::npos) << verdict.reason;
    EXPECT_NE(verdict.reason.find("it could not be flown: "), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "nothing written in its folder";
}

TEST_F(Sandbox_test, AFlightHasAtMostItsMemory) {
  if (sandbox.memory_bytes == 0) {
    GTEST_SKIP() << "the sanitizers' builds fly without the limit";
  }
  const Verdict verdict = fly_in_sandbox(
      [] {
        std::vector<std::vector<char>> held;
        for (int i = 0; i < 64; ++i) {
          held.emplace_back(16 << 20, 'x');  // a gigabyte in all, touched
        }
        return verified_in_tick(static_cast<int>(held.size()));
      },
      sandbox);
  EXPECT_FALSE(verdict.verified);
  EXPECT_NE(verdict.reason.find("more than the 256 MB"), std::string::npos) << verdict.reason;
}

TEST_F(Sandbox_test, TheFlightSeesNoneOfTheVerifiersFiles) {
  std::FILE* kept = std::tmpfile();
  ASSERT_NE(kept, nullptr);
  // Above the flight's own three and its answer's.
  const int verifiers_own = fcntl(fileno(kept), F_DUPFD, 10);
  ASSERT_GE(verifiers_own, 10);
  const Verdict verdict = fly_in_sandbox(
      [verifiers_own] {
        Verdict seen = verified_in_tick(1);
        seen.ticks = fcntl(verifiers_own, F_GETFD) == -1 ? 0 : 1;
        char where[4096];
        seen.reason = getcwd(where, sizeof where) != nullptr ? where : "";
        seen.score = isatty(0) ? 1 : 0;
        return seen;
      },
      sandbox);
  std::fclose(kept);
  close(verifiers_own);
  EXPECT_EQ(verdict.ticks, 0) << "the verifier's own files are closed";
  EXPECT_EQ(std::filesystem::path(verdict.reason), std::filesystem::path(folder.path()));
}

}  // namespace
