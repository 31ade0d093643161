// A box on the desktop that waits for OK, SDL's own X11 box, shown from a process that SDL forks,
// in a real X server: a signal to the game meanwhile, and the keys that close it.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "e2e/game_window.h"
#include "support/play_folder.h"
#include "support/x_session.h"
#include "support/x_suite.h"

// Last: Xlib's macros (None, Status, Bool) would meet the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto poll_period = std::chrono::milliseconds(50);

// The fields of /proc/PID/stat after the program's name: the state first, then the parent.
std::vector<std::string> process_fields(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> fields;
  const size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) {
    return fields;
  }
  std::string field;
  for (size_t k = name_end + 1; k <= stat.size(); ++k) {
    if (k == stat.size() || stat[k] == ' ') {
      if (!field.empty()) {
        fields.push_back(field);
      }
      field.clear();
    } else {
      field += stat[k];
    }
  }
  return fields;
}

// Whether the process `pid` runs: it is there, and not dead waiting for its parent to see it.
bool running(int pid) {
  const std::vector<std::string> fields = process_fields(pid);
  return !fields.empty() && fields[0] != "Z" && fields[0] != "X";
}

// The processes that `parent` has started and that run.
std::vector<int> children_of(int parent) {
  std::vector<int> children;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const int pid = std::stoi(name);
    const std::vector<std::string> fields = process_fields(pid);
    if (fields.size() > 1 && fields[1] == std::to_string(parent) && running(pid)) {
      children.push_back(pid);
    }
  }
  return children;
}

int ignore_x_errors(Display*, XErrorEvent*) {
  return 0;
}

// The box on the screen: a window shown there that is none of SDL's (SDL names the class of each
// of its windows, and gives its message box none); 0 when there is none.
Window box_on(Display* display) {
  // A window that goes between the listing and the question is no X error to end the test on.
  const XErrorHandler before = XSetErrorHandler(ignore_x_errors);
  Window box = 0;
  Window root = 0;
  Window parent = 0;
  Window* windows = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &windows, &count) != 0) {
    for (unsigned int k = 0; k < count; ++k) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(display, windows[k], &attributes) == 0 ||
          attributes.map_state != IsViewable) {
        continue;
      }
      XClassHint hint{};
      if (XGetClassHint(display, windows[k], &hint) != 0) {
        XFree(hint.res_name);
        XFree(hint.res_class);
      } else {
        box = windows[k];
      }
    }
    XFree(windows);
  }
  XSync(display, False);
  XSetErrorHandler(before);
  return box;
}

// Whether a box is on the screen and, if `with_keyboard`, has the keyboard: the keys a player
// presses go to it.
bool box_shown(const std::string& display_name, bool with_keyboard = false) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) {
    return false;
  }
  const Window box = box_on(display);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  XCloseDisplay(display);
  return box != 0 && (!with_keyboard || focus == box);
}

// The game's exit status (or 128 + signal number), or -1 when it has not ended by `deadline`.
int end_by(int pid, Clock::time_point deadline) {
  while (true) {
    int status = 0;
    const int ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (ended < 0 || Clock::now() >= deadline) {
      return -1;
    }
    std::this_thread::sleep_for(poll_period);
  }
}

// The signals a game ends on at their default while it lives: the game is started as from a
// terminal, whatever these tests were started with (a shell starts a job in the background with
// SIGINT ignored, nohup SIGHUP).
class Default_end_signals {
 public:
  Default_end_signals() {
    struct sigaction by_default {};
    by_default.sa_handler = SIG_DFL;
    for (int k = 0; k < 3; ++k) {
      sigaction(numbers_[k], &by_default, &before_[k]);
    }
  }
  ~Default_end_signals() {
    for (int k = 0; k < 3; ++k) {
      sigaction(numbers_[k], &before_[k], nullptr);
    }
  }
  Default_end_signals(const Default_end_signals&) = delete;
  Default_end_signals& operator=(const Default_end_signals&) = delete;

 private:
  const int numbers_[3] = {SIGTERM, SIGINT, SIGHUP};
  struct sigaction before_[3];
};

class Signals_end_to_end : public X_suite {};

// A box on the window (its menu picture damaged; keys typed into the window meanwhile) and one
// before it (a home that cannot be made), each ended by each signal: the box closes and the game
// ends as after OK, with its status for that error; killed outright, the game takes the box's
// process with it.
TEST_F(Signals_end_to_end, ASignalWhileABoxWaitsEndsTheGameAndTheBoxNeverOutlivesIt) {
  const struct {
    const char* what;
    bool window;
  } boxes[] = {{"the menu picture damaged, over the window", true},
               {"the home not made, before the window", false}};
  const struct {
    const char* what;
    int signal;
    int status;
  } signals[] = {{"SIGTERM", SIGTERM, 1},
                 {"SIGINT", SIGINT, 1},
                 {"SIGHUP", SIGHUP, 1},
                 {"SIGKILL", SIGKILL, 128 + SIGKILL}};
  for (const auto& box : boxes) {
    for (const auto& end : signals) {
      SCOPED_TRACE(std::string(box.what) + ", " + end.what);
      Play_folder folder;
      std::vector<std::string> environment{"DISPLAY=" + x->display(),
                                           "ASAN_OPTIONS=detect_leaks=0"};
      // The play folder's pictures are links to the build's own: a damaged one replaces its link.
      folder.remove("data/menu.bmp");
      if (box.window) {
        folder.write("data/menu.bmp", "BM a picture cut short");
      } else {
        folder.write("in_the_way", "a file where the home's folder would be");
        environment.push_back("VELMO_HOME=" + folder.path() + "/in_the_way/velmo");
      }
      int game = -1;
      {
        const Default_end_signals as_from_a_terminal;
        game = start_program({VELMO_GAME}, environment, folder.path());
      }
      ASSERT_GT(game, 0);

      // The box's process, once the box is on the screen with the keyboard.
      std::vector<int> box_processes;
      const auto box_deadline = Clock::now() + std::chrono::seconds(20);
      while (Clock::now() < box_deadline &&
             (box_processes.empty() || !box_shown(x->display(), true))) {
        box_processes = children_of(game);
        std::this_thread::sleep_for(poll_period);
      }
      if (box_processes.size() != 1 || !box_shown(x->display(), true)) {
        kill(game, SIGKILL);
        wait_program(game);
        for (const int pid : box_processes) {
          kill(pid, SIGKILL);
        }
        FAIL() << "no box came up with the keyboard, or not from one process of its own";
      }
      const int box_process = box_processes[0];
      if (box.window) {
        // Keys typed into the game's window while the box is up wait there for the game.
        const std::string display = "DISPLAY=" + x->display();
        std::string window =
            run_program({"timeout", "30", "xdotool", "search", "--name", "^velmo$"}, {display}).out;
        window = window.substr(0, window.find('\n'));
        run_program({"timeout", "30", "xdotool", "windowfocus", "--sync", window}, {display});
        run_program({"timeout", "30", "xdotool", "key", "--delay", "20", "a", "Return", "Escape"},
                    {display});
      }

      const auto sent = Clock::now();
      kill(game, end.signal);
      const int status = end_by(game, sent + std::chrono::seconds(10));
      if (status < 0) {
        kill(game, SIGKILL);
        wait_program(game);
      }
      EXPECT_EQ(status, end.status) << (status < 0 ? "the game had not ended 10 s after it" : "");
      while (running(box_process) && Clock::now() < sent + std::chrono::seconds(10)) {
        std::this_thread::sleep_for(poll_period);
      }
      EXPECT_FALSE(running(box_process)) << "the box's process outlived the game";
      if (running(box_process)) {
        kill(box_process, SIGKILL);
      }
    }
  }
}

// A second game started in the folder of a running one says so in a box and leaves. On an X
// server without a window manager nobody gave that box the keyboard: the player's ESC went to
// the first game. The box takes the keyboard, ESC closes it as OK does, and the first game is
// left as it was.
TEST_F(Signals_end_to_end, EscClosesTheBoxOfASecondGameInTheSameFolder) {
  Play_folder folder;
  Game_window first(*x, folder.path());
  ASSERT_TRUE(first.start({VELMO_GAME}, {"ASAN_OPTIONS=detect_leaks=0"}, folder.path()));
  ASSERT_TRUE(first.comes_up(50, 180, "1: "));
  const int second = start_program(
      {VELMO_GAME}, {"DISPLAY=" + x->display(), "ASAN_OPTIONS=detect_leaks=0"}, folder.path());
  ASSERT_GT(second, 0);
  const auto box_deadline = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < box_deadline && !box_shown(x->display(), true)) {
    std::this_thread::sleep_for(poll_period);
  }
  if (!box_shown(x->display(), true)) {
    end_program(second);
    FAIL() << "the box did not come up with the keyboard";
  }
  run_program({"timeout", "30", "xdotool", "key", "Escape"}, {"DISPLAY=" + x->display()});
  EXPECT_EQ(wait_program_for(second, 10), 1) << "the second game ends as after OK";
  EXPECT_TRUE(running(first.pid()));
  EXPECT_TRUE(first.comes_up(50, 180, "1: ")) << "the first game still on its profile choice";
}

}  // namespace
