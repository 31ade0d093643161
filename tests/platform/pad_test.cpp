// The pads through SDL's game controller API, plugged in and out as SDL's virtual joysticks.

#include "platform/input/pad.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <SDL.h>
#include <allegro.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/input/pad_mapping_lines.h"
#include "platform/input/pad_mappings.h"
#include "platform/seam.h"
#include "platform/virtual_keyboard.h"
#include "platform/window/events.h"
#include "support/play_folder.h"
#include "support/stderr_pipe.h"
#include "support/virtual_pad.h"

namespace {

// The pads as a pass of the seam reads them: SDL's events first, then the pads.
Pad_state look() {
  pump_events();
  return read_pad();
}

// Gives the names as a set, so that a comparison ignores order and a button held by mistake fails
// it as surely as one that is missing. The sweep starts at pad_none, so an entry wrongly set there
// shows as well.
std::set<std::string> held_buttons(const Pad_state& pad) {
  std::set<std::string> held;
  for (int b = pad_none; b < pad_button_count; ++b) {
    if (pad.buttons[b]) {
      held.insert(pad_button_name(static_cast<Pad_button>(b)));
    }
  }
  return held;
}

// The folder member is built before the constructor's body runs and destroyed after the
// destructor's, so the pads start and stop while the play folder exists.
class Pad_test : public ::testing::Test {
 protected:
  Pad_test() { start_pads(); }
  ~Pad_test() override { stop_pads(); }
  Play_folder folder;
};

TEST_F(Pad_test, TheLeftStickAndTheDpadSteerAndOnEachAxisTheFarthestFromTheMiddleWins) {
  // The expected readings agree with raw * 128 / 32767, cut towards zero: 8447 gives 32.99 and so
  // 32, 8448 gives 33, and 16384 gives 64. A d-pad direction counts as a full 128. The axes are
  // settled apart: with "dpleft" held and the stick at 8448, 16384, x is -128 from the d-pad while
  // y keeps the stick's 64.
  const struct {
    const char* what;
    int left_x, left_y, right_x;  // SDL's raw values
    std::vector<const char*> d_pad;
    int x, y;  // as the game reads them, of 128
  } cases[] = {
      {"at rest", 0, 0, 0, {}, 0, 0},
      {"all the way", -32768, 32767, 0, {}, -128, 128},
      {"at the dead zone", 8447, -8447, 0, {}, 32, -32},
      {"just past it", 8448, -8448, 0, {}, 33, -33},
      {"the d-pad", 0, 0, 0, {"dpleft"}, -128, 0},
      {"the d-pad, a diagonal", 0, 0, 0, {"dpup", "dpright"}, 128, -128},
      {"the d-pad beyond the stick", 8448, 16384, 0, {"dpleft"}, -128, 64},
      {"the d-pad both ways points nowhere", 0, 0, 0, {"dpleft", "dpright"}, 0, 0},
      {"the right stick steers nothing", 0, 0, 32767, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A pad of its own for each case, since the directions held below are never let go of.
    Virtual_pad pad;
    pad.stick(c.left_x, c.left_y).axis("rightx", c.right_x);
    for (const char* direction : c.d_pad) {
      pad.hold(direction);
    }
    const Pad_state read = look();
    EXPECT_EQ(read.stick_x, c.x);
    EXPECT_EQ(read.stick_y, c.y);
    EXPECT_EQ(held_buttons(read), std::set<std::string>{}) << "the d-pad is no button";
  }
}

TEST_F(Pad_test, EachButtonIsReadByItsNameAndATriggerPastHalfWay) {
  Virtual_pad pad;
  look();
  // SDL's own mapping of a virtual pad leaves the touchpad out; the mappings test reads it.
  for (int b = pad_a; b < pad_button_count; ++b) {
    const std::string name = pad_button_name(static_cast<Pad_button>(b));
    if (b == pad_touchpad) {
      continue;
    }
    SCOPED_TRACE(name);
    pad.hold(name);
    EXPECT_EQ(held_buttons(look()), std::set<std::string>{name});
    pad.hold(name, false);
    EXPECT_EQ(held_buttons(look()), std::set<std::string>{});
  }
  // SDL reads a trigger from 0 at rest to 32767; a raw -32768..32767 is halved onto that.
  const struct {
    int raw;
    bool down;
  } pulls[] = {{-32768, false}, {0, false}, {1, true}, {32767, true}};
  // On SDL's scale a raw 0 comes to 16383 and a raw 1 to 16384, so these two rows stand on either
  // side of the point where a trigger starts to count as pressed.
  for (const auto& pull : pulls) {
    SCOPED_TRACE(pull.raw);
    pad.axis("lefttrigger", pull.raw).axis("righttrigger", pull.raw);
    const Pad_state read = look();
    EXPECT_EQ(read.button(pad_lefttrigger), pull.down);
    EXPECT_EQ(read.button(pad_righttrigger), pull.down);
  }
}

// A press shorter than the time between two looks (down and up again before the game reads the
// pad) is down for the next look, and a new press there, and no more; so is a button let go of
// and pressed again between two looks, though it was held at both.
TEST_F(Pad_test, APressBetweenTwoLooksIsDownForTheNextLookAndOnlyForIt) {
  Virtual_pad pad;
  look();
  const struct {
    const char* input;  // SDL's name
    bool (*down)(const Pad_state& pad);
  } inputs[] = {
      {"a", [](const Pad_state& p) { return p.pressed_since(pad_a, Pad_state{}); }},
      {"start", [](const Pad_state& p) { return p.pressed_since(pad_start, Pad_state{}); }},
      {"righttrigger",
       [](const Pad_state& p) { return p.pressed_since(pad_righttrigger, Pad_state{}); }},
      {"dpup", [](const Pad_state& p) { return p.stick_y == -128; }},
  };
  // SDL reads the virtual pad at each update, and tells of what changed then in its events.
  const auto tap = [&pad](const char* input) {
    pad.hold(input);
    SDL_JoystickUpdate();
    pad.hold(input, false);
    SDL_JoystickUpdate();
  };
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.input);
    tap(input.input);
    EXPECT_TRUE(input.down(look())) << "tapped between two looks";
    EXPECT_FALSE(input.down(look())) << "seen once";
  }
  pad.hold("b");
  const Pad_state held = look();
  EXPECT_FALSE(look().pressed_since(pad_b, held)) << "held on";
  pad.hold("b", false);
  SDL_JoystickUpdate();
  pad.hold("b");
  EXPECT_TRUE(look().pressed_since(pad_b, held)) << "let go of and pressed again";
  EXPECT_FALSE(look().pressed_since(pad_b, held));
}

// Through the seam: the tap flies its action for the next tick, and is a press on the next
// screen's pass.
TEST_F(Pad_test, APressBetweenTwoLooksFliesTheNextTickAndPressesOnTheNextPass) {
  Virtual_pad pad;
  Virtual_keyboard clock;
  clock.read_pads_through_sdl(true);
  set_input_clock(&clock);
  seam_poll();
  const auto tap = [&pad] {
    pad.hold("a");
    SDL_JoystickUpdate();
    pad.hold("a", false);
    SDL_JoystickUpdate();
  };
  tap();
  seam_poll_tick();
  EXPECT_TRUE(tick_key(KEY_A)) << "the rocket, in the tick after the tap";
  seam_rest(5);
  seam_poll_tick();
  EXPECT_FALSE(tick_key(KEY_A));
  tap();
  seam_poll();
  EXPECT_TRUE(pad_presses_of_the_pass()[pad_a]);
  seam_poll();
  EXPECT_FALSE(pad_presses_of_the_pass()[pad_a]);
  set_input_clock(nullptr);
}

TEST_F(Pad_test, PadsPluggedInAndOutAtAnyTimeFlyTogetherAndAPadUnpluggedLetsGoAtOnce) {
  EXPECT_EQ(held_buttons(look()), std::set<std::string>{}) << "no pad";
  Virtual_pad first;
  first.stick(-16384, 0).hold("a");
  Pad_state read = look();
  EXPECT_EQ(read.stick_x, -64) << "plugged in after the start";
  EXPECT_EQ(held_buttons(read), std::set<std::string>{"a"});

  Virtual_pad second(Virtual_pad::Kind::known, "velmo second pad");
  // Across pads the farthest value wins on each axis: x is 128 against the first pad's -64, and y
  // is 20000 * 128 / 32767 = 78 against 0. Buttons are joined, so the first pad's "a" stays in the
  // set.
  second.hold("dpright").stick(0, 20000).hold("b").hold("start");
  read = look();
  EXPECT_EQ(read.stick_x, 128) << "the second pad's d-pad, farther than the first's stick";
  EXPECT_EQ(read.stick_y, 78);
  EXPECT_EQ(held_buttons(read), (std::set<std::string>{"a", "b", "start"}));
  // A pad plugged in is not a loss; the flag is set by unplugging and cleared by being read.
  EXPECT_FALSE(take_pad_loss());

  second.unplug();
  read = look();
  EXPECT_EQ(read.stick_x, -64) << "the first pad alone";
  EXPECT_EQ(read.stick_y, 0);
  EXPECT_EQ(held_buttons(read), std::set<std::string>{"a"});
  EXPECT_TRUE(take_pad_loss());
  EXPECT_FALSE(take_pad_loss()) << "told once";

  first.unplug();
  read = look();
  EXPECT_EQ(read.stick_x, 0);
  EXPECT_EQ(held_buttons(read), std::set<std::string>{});
  EXPECT_TRUE(take_pad_loss());
}

// Starts the pads anew once `make` has made data/gamecontrollerdb.txt (no file without it);
// returns what they said on stderr.
std::string start_with_mappings(const Play_folder& folder, const std::function<void()>& make) {
  stop_pads();
  // Clears what an earlier start left, so that a case without `make` really runs with no file.
  folder.remove(pad_mappings_file);
  if (make) {
    make();
  }
  // Opened after `make` and just before the start, so the text returned is what start_pads()
  // wrote.
  Stderr_pipe said;
  start_pads();
  return said.text();
}

TEST_F(Pad_test, APadSdlDoesNotKnowFliesOnceItsMappingIsInTheDataFolder) {
  Virtual_pad pad(Virtual_pad::Kind::unknown, "velmo pad of no mapping");
  // Held before any mapping exists and not pressed again: after the restart the same held buttons
  // must be read.
  pad.hold("a").hold("touchpad");
  EXPECT_EQ(held_buttons(look()), std::set<std::string>{}) << "SDL cannot read it without a line";

  const std::string said = start_with_mappings(folder, [&] {
    // The comment line and the empty line must pass without a message.
    folder.write(pad_mappings_file,
                 "# pads of our own\n\n" + mapping_line(pad, "Velmo pad") + "\n");
  });
  EXPECT_EQ(said, "");
  EXPECT_EQ(held_buttons(look()), (std::set<std::string>{"a", "touchpad"}));
  pad.hold("a", false).hold("dpdown");
  const Pad_state read = look();
  EXPECT_EQ(held_buttons(read), std::set<std::string>{"touchpad"});
  EXPECT_EQ(read.stick_y, 128);
}

// A big list holds thousands of pads, and SDL looks through every mapping it holds each time it
// takes one: only the lines of the pads plugged in reach it, whenever they are plugged in.
TEST_F(Pad_test, APadsLineAmongThousandsServesItWhetherPluggedInBeforeTheStartOrAfter) {
  const int sdls_own = SDL_GameControllerNumMappings();
  const std::string others = other_pads_mappings(4000);  // lines of equal size: halves at a line
  const struct {
    const char* what;
    bool plugged_before;
    int guid_at;  // where the line's GUID differs from the pad's (-1: nowhere)
    const char* guid_differs;
  } cases[] = {
      {"its GUID, plugged in before", true, -1, ""}, {"its GUID, plugged in after", false, -1, ""},
      {"the CRC left out, before", true, 4, "0000"}, {"the CRC left out, after", false, 4, "0000"},
      {"another version, before", true, 24, "0100"}, {"another version, after", false, 24, "0100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stop_pads();
    ASSERT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u) << "SDL keeps no mapping of the case before";
    auto pad = std::make_unique<Virtual_pad>(Virtual_pad::Kind::unknown, "velmo pad of no mapping");
    std::string mine = mapping_line(*pad, "Velmo pad");
    if (c.guid_at >= 0) {
      mine.replace(static_cast<size_t>(c.guid_at), std::strlen(c.guid_differs), c.guid_differs);
    }
    // Lines for the same pad that SDL's reading of a file leaves out, and would map it otherwise.
    std::string elsewhere = pad->guid() + ",Velmo pad elsewhere,a:b1,b:b0,";
    folder.write(pad_mappings_file, others.substr(0, others.size() / 2) + mine + "\n" + elsewhere +
                                        "platform:Windows,\n" + elsewhere + "\n" +
                                        others.substr(others.size() / 2));
    if (!c.plugged_before) {
      pad.reset();
    }
    Stderr_pipe said;
    start_pads();
    if (!c.plugged_before) {
      pad = std::make_unique<Virtual_pad>(Virtual_pad::Kind::unknown, "velmo pad of no mapping");
    }
    pad->hold("a").hold("touchpad");
    EXPECT_EQ(held_buttons(look()), (std::set<std::string>{"a", "touchpad"}));
    EXPECT_EQ(SDL_GameControllerNumMappings(), sdls_own + 1) << "the pad's line alone";
    EXPECT_EQ(said.text(), "");
    pad.reset();
  }
  stop_pads();
  Virtual_pad pad(Virtual_pad::Kind::unknown, "velmo pad of no mapping");
  start_with_mappings(folder, nullptr);
  pad.hold("a");
  EXPECT_EQ(held_buttons(look()), std::set<std::string>{}) << "no file, no mapping";
}

TEST_F(Pad_test, APadNamedInMoreLinesThanServeIsToldAndItsLastLinesServe) {
  Virtual_pad pad(Virtual_pad::Kind::unknown, "velmo pad of no mapping");
  std::string lines;
  for (size_t i = 0; i < Pad_mapping_lines::most_lines_per_pad * 10; ++i) {
    lines += pad.guid() + ",Velmo pad,a:b1,platform:" + SDL_GetPlatform() + ",\n";
  }
  const std::string said = start_with_mappings(
      folder, [&] { folder.write(pad_mappings_file, lines + mapping_line(pad, "Velmo pad")); });
  EXPECT_EQ(said,
            "velmo: data/gamecontrollerdb.txt names a pad in more than 64 lines; its last 64 "
            "serve\n");
  pad.hold("a");
  EXPECT_EQ(held_buttons(look()), std::set<std::string>{"a"});
}

// SDL keeps every binding of a line, and walks them all at each event and each read of the pad:
// one of 320,000 bindings made an idle menu busy. Such a line is left out, in one line on stderr,
// and the pad keeps SDL's own mapping.
TEST_F(Pad_test, ALineOfMoreBindingsThanAPadHasIsToldAndLeftOut) {
  const size_t most = Pad_mapping_lines::most_bindings_per_line;
  const char* const told =
      "velmo: data/gamecontrollerdb.txt has a line of more than 64 bindings, more than any pad "
      "has; such lines are left out\n";
  const struct {
    const char* what;
    size_t bindings;
    const char* told;
    const char* a_reads;
  } cases[] = {
      {"as many as may be", most, "", "b"},
      {"one more", most + 1, told, "a"},
      {"320,000", 320000, told, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stop_pads();
    ASSERT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u) << "SDL keeps no mapping of the case before";
    Virtual_pad pad;
    // A line of SDL's own mapping of the pad but for a and b, which it swaps, and the left stick
    // pressed bound again and again.
    std::string line = mapping_line(pad, "Velmo pad swapped");
    line.replace(line.find(",a:b0,b:b1,"), 11, ",a:b1,b:b0,");
    const size_t fields = static_cast<size_t>(std::count(line.begin(), line.end(), ',')) - 2;
    std::string more;
    for (size_t f = fields; f < c.bindings; ++f) {
      more += "leftstick:b7,";
    }
    line.insert(line.find("platform:"), more);
    folder.write(pad_mappings_file, line + "\n");
    Stderr_pipe said;
    start_pads();
    EXPECT_EQ(said.text(), c.told);
    pad.hold("a");
    EXPECT_EQ(held_buttons(look()), std::set<std::string>{c.a_reads});
  }
}

TEST_F(Pad_test, AMappingsFileThatCannotServeIsLeftOutInOneLineAndSdlsOwnServe) {
  Virtual_pad other_system(Virtual_pad::Kind::unknown, "velmo pad of another system");
  std::string windows = mapping_line(other_system, "Velmo pad");
  windows.replace(windows.find("platform:"), std::string::npos, "platform:Windows,");
  const std::string pad_line_for_no_system = windows.substr(0, windows.find("platform:"));
  const std::string path = std::string(pad_mappings_file);
  const struct {
    const char* what;
    std::function<void()> make;
    const char* told;  // nullptr: nothing
  } cases[] = {
      {"no file", nullptr, nullptr},
      {"a folder", [&] { mkdir(path.c_str(), 0700); }, "is not a regular file"},
      {"a FIFO", [&] { mkfifo(path.c_str(), 0600); }, "is not a regular file"},
      {"too big", [&] { folder.write(path, std::string(largest_pad_mappings + 1, '#')); },
       "is larger than any list of pad mappings"},
      {"as big as can be", [&] { folder.write(path, std::string(largest_pad_mappings, '#')); },
       "adds no pad"},
      {"empty", [&] { folder.write(path, ""); }, "adds no pad"},
      {"binary", [&] { folder.write(path, std::string("\x7f\x00\xff\n\x01", 5)); }, "adds no pad"},
      {"lines for another system", [&] { folder.write(path, windows + "\n"); }, "adds no pad"},
      {"lines for no system", [&] { folder.write(path, pad_line_for_no_system + "\n"); },
       "adds no pad"},
      {"lines of no name", [&] { folder.write(path, "platform:Linux,\nplatform:Linux,\n"); },
       "adds no pad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string said = start_with_mappings(folder, c.make);
    rmdir(path.c_str());
    if (c.told == nullptr) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(std::string("velmo: data/gamecontrollerdb.txt ") + c.told),
                std::string::npos)
          << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
    Virtual_pad known;
    known.hold("x");
    EXPECT_EQ(held_buttons(look()), std::set<std::string>{"x"});
  }
}

}  // namespace
