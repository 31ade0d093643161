// The game as a player who installed it has it: installed by `cmake --install` into a staging
// folder, and as a Debian package, started from a folder that has nothing to do with it.

#include <gtest/gtest.h>

#include <allegro.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "e2e/game_window.h"
#include "support/play_folder.h"
#include "support/screen_text.h"
#include "support/x_session.h"
#include "support/x_suite.h"
#include "ui/text.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for the test, removed with everything in it.
class Scratch {
 public:
  // mkdtemp writes the folder's real name over the six X's in the buffer it is given, which is why
  // `pattern` is a string of its own that may be changed. path_ stays empty when no folder could
  // be made.
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "velmo-install-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : "";
  }
  ~Scratch() {
    // The overload that takes an error code does not throw on a failed removal, and a destructor
    // must not throw.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Paths are relative to `folder`, folders as well as files, so that two listings can be compared
// as sets. An error ends the walk: a folder that is not there gives an empty set.
std::set<std::string> everything_in(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    names.insert(it->path().lexically_relative(folder).string());
  }
  return names;
}

// The whole file, byte for byte. One that cannot be opened gives an empty string, so a caller that
// compares contents fails on the comparison.
std::string read_file(const fs::path& path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char chunk[4096];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
      bytes.append(chunk, n);
    }
    std::fclose(file);
  }
  return bytes;
}

// The installation is made once for the suite and shared through the static members. gtest builds
// a new fixture object for each test, so `home`, `elsewhere` and `shots` start empty every time.
class Installed_game : public X_suite {
 protected:
  static void SetUpTestSuite() {
    start_server();
    staging = new Scratch();
    // DESTDIR is put in front of the prefix: the program lands in staging/usr/bin, while the
    // prefix it is installed for is still /usr.
    installed = run_program({VELMO_CMAKE, "--install", VELMO_BUILD_DIR, "--prefix", "/usr"},
                            {"DESTDIR=" + staging->path()});
  }
  // This hides X_suite's function of the same name, so that one has to be called by hand.
  // Debian_package inherits this teardown and calls the matching setup, which makes a new
  // `staging` before its tests use it.
  static void TearDownTestSuite() {
    X_suite::TearDownTestSuite();
    delete staging;
  }

  void SetUp() override {
    X_suite::SetUp();
    // A failed ASSERT in X_suite::SetUp only returns from that function; without this check the
    // setup would go on here.
    if (HasFatalFailure()) {
      return;
    }
    // The install ran in the suite's setup. Its result is checked here so that each test of a
    // failed install reports the output and does not run its body.
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
  }

  static std::string program() { return staging->path() + "/usr/bin/velmo"; }

  // Runs the installed game in `where` with a home of the test's and `more` in its environment.
  Command_result run(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& more = {}, const std::string& where = "") {
    std::vector<std::string> environment = {
        "HOME=" + home.path(), "XDG_DATA_HOME=", "VELMO_HOME=", "ASAN_OPTIONS=detect_leaks=0"};
    // `more` goes after the defaults because it may name one of the same variables again, as the
    // cases with XDG_DATA_HOME and VELMO_HOME do.
    environment.insert(environment.end(), more.begin(), more.end());
    return run_program(arguments, environment, where.empty() ? elsewhere.path() : where);
  }

  static Scratch* staging;
  static Command_result installed;
  Scratch home;
  Scratch elsewhere;
  Scratch shots;
};

Scratch* Installed_game::staging = nullptr;
Command_result Installed_game::installed;

TEST_F(Installed_game, InstallsTheProgramItsFilesAMenuEntryIconsAManualPageAndItsDocuments) {
  const std::set<std::string> files = everything_in(staging->path() + "/usr");
  for (const char* file :
       {"bin/velmo", "bin/velmo-scores", "share/velmo/menu.bmp", "share/velmo/pa_fighter.bmp",
        "share/velmo/music_menu.ogg", "share/velmo/gun_shot.wav",
        "share/applications/velmo.desktop", "share/icons/hicolor/16x16/apps/velmo.png",
        "share/icons/hicolor/48x48/apps/velmo.png", "share/icons/hicolor/256x256/apps/velmo.png",
        "share/man/man6/velmo.6.gz", "share/doc/velmo/README.md", "share/doc/velmo/copyright"}) {
    EXPECT_EQ(files.count(file), 1u) << file;
  }
  // The whole relative path is searched, so a folder of that name would fail the test as well as a
  // program.
  for (const std::string& file : files) {
    EXPECT_EQ(file.find("velmo-art"), std::string::npos) << "a tool of the build: " << file;
  }
  const Command_result valid = run_program(
      {"desktop-file-validate", staging->path() + "/usr/share/applications/velmo.desktop"});
  EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
}

TEST_F(Installed_game, KeepsThePlayersFilesInTheirHomeAndNothingWhereItWasStarted) {
  // Taken before the game starts, to be compared with the same listing at the end. It holds names
  // only: a file added or removed shows, a changed content does not.
  const std::set<std::string> installed_before = everything_in(staging->path());
  // The window's pictures go to `shots` and not to `elsewhere`, which has to be empty when the
  // game has ended.
  Game_window game(*x, shots.path());
  ASSERT_TRUE(game.start(
      {program()},
      {"HOME=" + home.path(), "XDG_DATA_HOME=", "VELMO_HOME=", "ASAN_OPTIONS=detect_leaks=0"},
      elsewhere.path()))
      << "no window of the game's appeared";
  // The pictures come from the installation: the menu shows.
  ASSERT_TRUE(game.comes_up(50, 160, "Select player by pressing number: "));
  ASSERT_TRUE(game.tap_until("1", 50, 420, "ESC -> EXIT"));
  // A name (which saves the profile), then the options (which save the settings).
  ASSERT_TRUE(game.tap_until("1", 50, 160, "Enter name: "));
  const std::string name = "ACE";
  // Each letter is awaited before the next is typed, and each stands 10 pixels right of the last:
  // for "ACE" the key "c" has to show "C" at x = 60, and "e" has to show "E" at x = 70.
  for (size_t letter = 0; letter < name.size(); ++letter) {
    ASSERT_TRUE(game.tap_until(std::string(1, static_cast<char>(name[letter] - 'A' + 'a')),
                               50 + 10 * static_cast<int>(letter), 200, name.substr(letter, 1)));
  }
  ASSERT_TRUE(game.tap_until("Return", 50, 160, "Current player: 1. ACE"));
  ASSERT_TRUE(game.tap_until("5", 41, 158, "Press UP ARROW to increase game speed"));
  ASSERT_TRUE(game.tap_until("Escape", 50, 420, "ESC -> EXIT"));
  // The files are read only after the game has ended, so nothing is still being written when they
  // are compared.
  EXPECT_EQ(game.end_with("Escape"), 0);

  const fs::path kept = fs::path(home.path()) / ".local/share/velmo";
  EXPECT_EQ(read_file(kept / "data/1.kro").substr(0, 4), "ACE\n");
  EXPECT_EQ(read_file(kept / "data/settings.kro"), "1\n7\n");
  struct stat about {};
  // Fatal, because without a folder there is no mode to look at in the next check.
  ASSERT_EQ(stat(kept.c_str(), &about), 0);
  // The mask leaves the permission bits and drops those that tell the kind of file.
  EXPECT_EQ(about.st_mode & 0777, 0700u) << "the player's own";
  EXPECT_TRUE(everything_in(elsewhere.path()).empty()) << "nothing where it was started";
  EXPECT_EQ(everything_in(staging->path()), installed_before) << "nothing under the prefix";
}

// The three cases give the order of precedence: VELMO_HOME before XDG_DATA_HOME before HOME.
// VELMO_HOME is the folder itself, while "velmo" is added to XDG_DATA_HOME. Each case has a folder
// of its own, so what one makes cannot upset the check for absence in the next.
TEST_F(Installed_game, VelmoHomeAndXdgDataHomeEachMoveTheHome) {
  const std::string chosen = home.path() + "/chosen";
  const std::string xdg = home.path() + "/xdg";
  const struct {
    std::vector<std::string> environment;
    std::string folder;
  } cases[] = {
      {{}, home.path() + "/.local/share/velmo"},
      {{"XDG_DATA_HOME=" + xdg}, xdg + "/velmo"},
      {{"XDG_DATA_HOME=" + xdg, "VELMO_HOME=" + chosen}, chosen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // --help has to be run before the game proper, which makes the folder that is expected to be
    // missing here.
    const Command_result help = run({program(), "--help"}, c.environment);
    EXPECT_NE(help.out.find("keeps its files in " + c.folder + "/data/"), std::string::npos)
        << help.out;
    EXPECT_FALSE(fs::exists(c.folder)) << "--help makes nothing";
    // Without a display the game ends at once, but it has made its home first.
    const Command_result started = run({program()}, c.environment);
    EXPECT_EQ(started.status, 255) << started.err;
    EXPECT_TRUE(fs::is_directory(c.folder + "/data")) << started.err;
  }
}

// /proc takes no new folders, not even from root, so the failure does not depend on who runs the
// tests.
TEST_F(Installed_game, AHomeThatCannotBeMadeIsNamedAndEndsTheGameWithStatusOne) {
  const Command_result run_here = run({program()}, {"VELMO_HOME=/proc/velmo"});
  EXPECT_EQ(run_here.status, 1);
  EXPECT_NE(run_here.err.find("/proc/velmo could not be made"), std::string::npos) << run_here.err;
}

TEST_F(Installed_game, ReplaysFlyFromAnywhereWithTheInstalledPictures) {
  // Named from where the game was started, although it works in its home.
  fs::copy_file(std::string(VELMO_REPLAYS) + "/base_failed.vrp",
                fs::path(elsewhere.path()) / "flight.vrp");
  // run() starts the game in `elsewhere`, so both relative names, the flight read and the frames
  // folder written, have to be resolved there. With --every 500 the picture looked for is that of
  // frame 500, its number padded to six digits.
  const Command_result played = run(
      {program(), "--replay", "flight.vrp", "--headless", "--frames", "frames", "--every", "500"});
  EXPECT_EQ(played.status, 0) << played.out << played.err;
  EXPECT_NE(played.out.find("every check matches"), std::string::npos) << played.out;
  EXPECT_TRUE(fs::exists(fs::path(elsewhere.path()) / "frames/frame_000500.png"));
}

// The Debian package, made as a packager makes it, and looked at as Debian's tools look at it.
class Debian_package : public Installed_game {
 protected:
  static void SetUpTestSuite() {
    Installed_game::SetUpTestSuite();
#ifndef VELMO_SANITIZED
    // cpack reads its configuration from the folder it is started in, hence the build folder as
    // the working directory.
    packed = run_program({VELMO_CPACK, "-G", "DEB"}, {}, VELMO_BUILD_DIR);
#endif
  }
  void SetUp() override {
#ifdef VELMO_SANITIZED
    // GTEST_SKIP returns from SetUp, so `packed`, which is not filled in such a build, is never
    // looked at.
    GTEST_SKIP() << "a package is made of the release build";
#endif
    ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
  }
  // The file name ends in Debian's name for the architecture. dpkg prints it with a newline: of
  // "amd64\n" the first five characters are kept.
  static std::string package() {
    return std::string(VELMO_BUILD_DIR) + "/package/velmo_" + VELMO_VERSION + "_" +
           run_program({"dpkg", "--print-architecture"}).out.substr(0, 5) + ".deb";
  }
  static Command_result packed;
};

Command_result Debian_package::packed;

TEST_F(Debian_package, HoldsTheGameAndPassesLintian) {
  const std::string deb = package();
  const Command_result fields = run_program({"dpkg-deb", "-f", deb});
  EXPECT_NE(fields.out.find("Package: velmo\n"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find(std::string("Version: ") + VELMO_VERSION + "\n"), std::string::npos);
  EXPECT_NE(fields.out.find("Section: games\n"), std::string::npos);
  EXPECT_NE(fields.out.find("liballegro4.4"), std::string::npos) << "found by dpkg-shlibdeps";
  // The text runs from the field's name to the comma after the version, so this library has to
  // stand first in the list with another one after it.
  EXPECT_NE(fields.out.find("Depends: libsdl2-mixer-2.0-0 (>= 2.6.0), "), std::string::npos)
      << "loaded when the sound starts, where dpkg-shlibdeps cannot see it";
  // In a control file the long description goes on in lines that begin with a space; the newline
  // and space at the end ask for at least one.
  EXPECT_NE(fields.out.find("Description: top-down air-combat shooter in two missions\n "),
            std::string::npos)
      << "a short and a long description";
  // Each line of this listing ends with the path. With the newline added, "./usr/games/velmo"
  // cannot be met by a longer name that starts the same way.
  const std::string listed = run_program({"dpkg-deb", "-c", deb}).out;
  for (const char* file :
       {"./usr/games/velmo", "./usr/bin/velmo-scores", "./usr/share/velmo/menu.bmp",
        "./usr/share/velmo/music_isles.ogg", "./usr/share/applications/velmo.desktop",
        "./usr/share/icons/hicolor/32x32/apps/velmo.png", "./usr/share/man/man6/velmo.6.gz",
        "./usr/share/doc/velmo/copyright"}) {
    EXPECT_NE(listed.find(std::string(file) + "\n"), std::string::npos) << file;
  }
  Scratch unpacked;
  // -x only unpacks the files: nothing is installed on the machine and no script of the package
  // runs.
  ASSERT_EQ(run_program({"dpkg-deb", "-x", deb, unpacked.path()}).status, 0);
  const std::string entry = unpacked.path() + "/usr/share/applications/velmo.desktop";
  EXPECT_NE(read_file(entry).find("\nExec=/usr/games/velmo\n"), std::string::npos)
      << "whatever PATH the desktop has";
  EXPECT_EQ(run_program({"desktop-file-validate", entry}).status, 0);
  // Lintian's own exit status is not looked at. Only lines that begin with "E: " fail the test, so
  // warnings pass; the option keeps it from cutting short a tag that comes up many times.
  const Command_result checked = run_program({"lintian", "--no-tag-display-limit", deb});
  std::istringstream lines(checked.out + checked.err);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
  }
}

// The game runs from the unpacked tree and not from /usr, with only HOME pointing at a folder of
// the test's, so its files have to turn up in the default place below that.
TEST_F(Debian_package, UnpackedItFliesFromAnywhereAndKeepsItsFilesInTheHome) {
  Scratch unpacked;
  ASSERT_EQ(run_program({"dpkg-deb", "-x", package(), unpacked.path()}).status, 0);
  const std::string game = unpacked.path() + "/usr/games/velmo";
  fs::copy_file(std::string(VELMO_REPLAYS) + "/isles_completed_medal.vrp",
                fs::path(elsewhere.path()) / "flight.vrp");
  const Command_result played = run({game, "--replay", "flight.vrp", "--headless"});
  EXPECT_EQ(played.status, 0) << played.out << played.err;
  EXPECT_TRUE(fs::is_directory(home.path() + "/.local/share/velmo/data"));
  const Command_result help = run({game, "--help"});
  EXPECT_NE(help.out.find(home.path() + "/.local/share/velmo/data/"), std::string::npos);
}

}  // namespace
