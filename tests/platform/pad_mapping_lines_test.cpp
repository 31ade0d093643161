// Which lines of a mappings file serve a pad, read as SDL reads the file, without SDL holding any.

#include "platform/input/pad_mapping_lines.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "support/virtual_pad.h"

namespace {

// A USB pad as SDL names it on Linux: the bus 0003, the CRC of its name 131a, its maker 7e57 and
// product 0002, version 0001 (each 16 bits, little-endian), then its driver's letter.
constexpr const char* pad = "03001a13577e00000200000001007600";

SDL_JoystickGUID guid(const std::string& text) {
  return SDL_JoystickGetGUIDFromString(text.c_str());
}

// `text` with `with` written over it at `at`.
std::string over(std::string text, size_t at, const std::string& with) {
  return text.replace(at, with.size(), with);
}

std::string line(const std::string& guid_field, const std::string& rest = "platform:Linux,") {
  return guid_field + ",Velmo pad,a:b0,b:b1," + rest;
}

// Whether SDL's own reading of `text` maps the unknown virtual pad plugged in, in a game
// controller API started afresh (the mappings go when its joysticks stop).
bool sdl_maps(const Virtual_pad& pad, const std::string& text) {
  SDL_GameControllerAddMappingsFromRW(
      SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())), 1);
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    char text_guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), text_guid, sizeof text_guid);
    if (pad.guid() == text_guid) {
      return SDL_IsGameController(index) == SDL_TRUE;
    }
  }
  return false;
}

// Each row is read both here and by SDL itself, so that the two readings are seen to agree.
TEST(Pad_mapping_lines_test, APadTakesTheLinesForThisSystemThatSdlMatchesToIt) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u) << "no mappings left by another test";
  const struct {
    const char* what;
    // A line of its own, after one that is not for the pad, from the pad's GUID and its CRC's
    // four digits as a "crc:" field gives them (the GUID holds them little-endian).
    std::function<std::string(const std::string& guid, const std::string& crc)> make;
    bool taken;
  } cases[] = {
      {"its GUID", [](auto g, auto) { return line(g); }, true},
      {"the CRC left out", [](auto g, auto) { return line(over(g, 4, "0000")); }, true},
      {"the CRC left out and given as a field",
       [](auto g, auto crc) { return line(over(g, 4, "0000"), "crc:" + crc + ",platform:Linux,"); },
       true},
      {"another CRC", [](auto g, auto) { return line(over(g, 4, "ffff")); }, true},
      {"another version", [](auto g, auto) { return line(over(g, 24, "0200")); }, true},
      {"in capitals",
       [](std::string g, auto) {
         for (char& c : g) {
           c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         }
         return line(g);
       },
       true},
      {"the system in small letters", [](auto g, auto) { return line(g, "platform:linux,"); },
       true},
      {"ended by CR LF", [](auto g, auto) { return line(g) + "\r"; }, true},
      {"a name and nothing mapped", [](auto g, auto) { return g + ",platform:Linux,"; }, true},
      {"another product", [](auto g, auto) { return line(over(g, 16, "0300")); }, false},
      {"another maker", [](auto g, auto) { return line(over(g, 8, "5e04")); }, false},
      {"another driver", [](auto g, auto) { return line(over(g, 28, "68")); }, false},
      {"another system", [](auto g, auto) { return line(g, "platform:Windows,"); }, false},
      {"no system: SDL's reading of a file skips it", [](auto g, auto) { return line(g, ""); },
       false},
      {"the system not ended by a comma", [](auto g, auto) { return line(g, "platform:Linux"); },
       false},
      {"another system named first, in the name",
       [](auto g, auto) { return g + ",Pad platform:Windows,a:b0,platform:Linux,"; }, false},
      {"a system whose name begins as this one's",
       [](auto g, auto) { return line(g, "platform:Linuxish,"); }, false},
      {"no name", [](auto g, auto) { return g + "platform:Linux,"; }, false},
      {"a comment", [](auto g, auto) { return "# " + line(g); }, false},
      {"after a NUL byte, where SDL stops reading",
       [](auto g, auto) { return std::string(1, '\0') + line(g); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
    {
      const Virtual_pad pad(Virtual_pad::Kind::unknown, "velmo pad of no mapping");
      const std::string g = pad.guid();
      const std::string text = c.make(g, g.substr(6, 2) + g.substr(4, 2));
      const std::string file = line(over(g, 16, "0900")) + "\n" + text + "\n";
      Pad_mapping_lines lines(file);
      EXPECT_EQ(lines.take(guid(g)),
                c.taken ? std::vector<std::string>{text} : std::vector<std::string>{});
      EXPECT_EQ(sdl_maps(pad, file), c.taken) << "SDL's own reading";
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

TEST(Pad_mapping_lines_test, APadTakesItsLinesInTheFilesOrderOnceForEveryPadOfItsKind) {
  const std::vector<std::string> mine = {line(pad), line(over(pad, 24, "0200")),
                                         line(over(pad, 4, "0000"))};
  Pad_mapping_lines lines("# a list\n" + mine[0] + "\n" + line(over(pad, 16, "0900")) + "\n" +
                          mine[1] + "\n" + line(pad, "platform:Mac OS X,") + "\n" + mine[2]);
  EXPECT_TRUE(lines.any());
  EXPECT_FALSE(lines.cut());
  EXPECT_EQ(lines.take(guid(pad)), mine);
  EXPECT_EQ(lines.take(guid(over(pad, 4, "4321"))), std::vector<std::string>{})
      << "SDL keeps what it has been given: a second pad of the kind needs none";
  EXPECT_EQ(lines.take(guid(over(pad, 16, "0900"))).size(), 1u);
  EXPECT_EQ(lines.take(guid(over(pad, 16, "0a00"))).size(), 0u);
}

TEST(Pad_mapping_lines_test, APadNamedInTooManyLinesTakesTheLastOfThem) {
  for (const size_t count :
       {Pad_mapping_lines::most_lines_per_pad, Pad_mapping_lines::most_lines_per_pad + 6}) {
    SCOPED_TRACE(count);
    std::string text;
    std::vector<std::string> last;
    for (size_t i = 0; i < count; ++i) {
      const std::string one = line(pad, "x:b" + std::to_string(i) + ",platform:Linux,");
      text += one + "\n";
      if (i + Pad_mapping_lines::most_lines_per_pad >= count) {
        last.push_back(one);
      }
    }
    Pad_mapping_lines lines(text);
    EXPECT_EQ(lines.cut(), count > Pad_mapping_lines::most_lines_per_pad);
    EXPECT_EQ(lines.take(guid(pad)), last);
  }
}

TEST(Pad_mapping_lines_test, ALineForEveryPadIsTheLastOfItsKindAndALineOfNoGuidServesNone) {
  const struct {
    const char* what;
    std::string text;
    bool any;
    std::string every_pad;
  } cases[] = {
      {"nothing", "", false, ""},
      {"comments and blank lines", "# pads\n\n# more\n", false, ""},
      {"a line for every pad", line("default") + "\n", true, line("default")},
      {"the last of them, in any case",
       line("default") + "\n" + line("DEFAULT", "x:b3,platform:Linux,") + "\n" +
           line("default", "platform:Windows,"),
       true, line("DEFAULT", "x:b3,platform:Linux,")},
      {"xinput, which only SDL's Windows driver reads", line("xinput") + "\n", false, ""},
      {"a GUID of zero but for the CRC", line("00001a13000000000000000000000000"), false, ""},
      {"a line without a name", "platform:Linux,\n", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pad_mapping_lines lines(c.text);
    EXPECT_EQ(lines.any(), c.any);
    EXPECT_EQ(lines.for_every_pad(), c.every_pad);
  }
}

// A line of `fields` fields after its name, the first of them its system, each ended by a comma
// but perhaps the last.
std::string line_of_fields(const std::string& guid_field, size_t fields, bool last_comma = true,
                           const std::string& system = "Linux") {
  std::string text = guid_field + ",Velmo pad,platform:" + system + ",";
  for (size_t f = 1; f < fields; ++f) {
    text += "leftstick:b9,";
  }
  return last_comma ? text : text.substr(0, text.size() - 1);
}

// SDL keeps every binding of a line and walks them all at each read of the pad: a line of more
// than a pad can have is left out, and told.
TEST(Pad_mapping_lines_test, ALineOfMoreBindingsThanAPadHasIsLeftOut) {
  const size_t most = Pad_mapping_lines::most_bindings_per_line;
  const std::string other_pad = over(pad, 16, "0900");
  const struct {
    const char* what;
    std::string mine;
    bool taken;
    bool overlong;
  } cases[] = {
      {"as many as may be", line_of_fields(pad, most), true, false},
      {"as many, the last not ended by a comma", line_of_fields(pad, most, false), true, false},
      {"as many, ended by CR LF", line_of_fields(pad, most) + "\r", true, false},
      {"one more", line_of_fields(pad, most + 1), false, true},
      {"one more, the last not ended by a comma", line_of_fields(pad, most + 1, false), false,
       true},
      {"320,000 more", line_of_fields(pad, 320000), false, true},
      {"one more, for another system", line_of_fields(pad, most + 1, true, "Windows"), false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Beside the line of another pad, which serves it whatever the other lines are.
    Pad_mapping_lines lines(line(other_pad) + "\n" + c.mine + "\n");
    EXPECT_EQ(lines.overlong(), c.overlong);
    // Told by their count: a line of 320,000 bindings is 4 MB.
    const std::vector<std::string> taken = lines.take(guid(pad));
    EXPECT_EQ(taken.size(), c.taken ? 1u : 0u);
    EXPECT_TRUE(taken.empty() || taken.front() == c.mine);
    EXPECT_EQ(lines.take(guid(other_pad)), std::vector<std::string>{line(other_pad)});
  }
  // A line for every pad is held to the same.
  Pad_mapping_lines every(line_of_fields("default", most + 1));
  EXPECT_TRUE(every.overlong());
  EXPECT_FALSE(every.any());
  EXPECT_TRUE(every.for_every_pad().empty());
}

}  // namespace
