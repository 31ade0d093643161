#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The folders of src/ in the order the layout list of docs/hacking.md gives them, top first: a
// folder's own folders ("platform/window") are the sub-items under it, top first too.
std::vector<std::string> layout_list() {
  const std::string guide = read_file(fs::path(VELMO_SOURCE_DIR) / "docs" / "hacking.md");
  const size_t heading = guide.find("\n## Layout\n");
  if (heading == std::string::npos) {
    return {};
  }
  const std::string section = guide.substr(heading);
  static const std::regex line(R"(\n *- `src/([a-z_0-9/]+)`)");
  std::vector<std::string> folders;
  for (std::sregex_iterator it(section.begin(), section.end(), line), end; it != end; ++it) {
    folders.push_back((*it)[1].str());
  }
  return folders;
}

// A folder of src/ by its path from src/: "platform/window".
std::string from_src(const fs::path& folder) {
  return folder.lexically_relative(fs::path(VELMO_SOURCE_DIR) / "src").generic_string();
}

// The includes in `text`, the code of a file in `folder`, that name a folder above `folder` in
// `rank` (0 at the top). Folders that `rank` does not hold are not looked at.
std::vector<std::string> includes_above(const std::string& folder, const std::string& text,
                                        const std::map<std::string, size_t>& rank) {
  // The folder is everything before the file's name: "platform/window" of
  // #include "platform/window/display.h".
  static const std::regex include(R"re(#include "((?:[a-z_0-9]+/)*[a-z_0-9]+)/[a-z_0-9]+\.h")re");
  std::vector<std::string> above;
  const auto own = rank.find(folder);
  for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
    const auto used = rank.find((*it)[1].str());
    if (own != rank.end() && used != rank.end() && used != own && used->second < own->second) {
      above.push_back((*it)[0].str());
    }
  }
  return above;
}

TEST(Layout_test, AnIncludeOfAFolderAboveItsOwnIsFoundAtAnyDepth) {
  const std::map<std::string, size_t> rank = {
      {"shell", 0}, {"base", 1}, {"platform", 2}, {"platform/window", 3}, {"platform/input", 4}};
  const struct Case {
    const char* folder;
    const char* include;
    bool above;
  } cases[] = {
      {"base", "#include \"shell/menu.h\"", true},
      {"platform/window", "#include \"platform/seam.h\"", true},
      {"platform/input", "#include \"platform/window/events.h\"", true},
      {"platform/input", "#include \"base/messages.h\"", true},
      {"shell", "#include \"base/pictures.h\"", false},
      {"base", "#include \"platform/window/message_box.h\"", false},
      {"platform", "#include \"platform/input/pad.h\"", false},
      {"platform/window", "#include \"platform/window/presenter.h\"", false},
      {"platform/window", "#include \"platform/input/keyboard.h\"", false},
      {"platform/window", "#include <SDL.h>", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(includes_above(c.folder, c.include, rank).size(), c.above ? 1u : 0u)
        << c.include << " in " << c.folder;
  }
}

TEST(Layout_test, EveryFolderIncludesOnlyTheFoldersBelowItInTheLayoutList) {
  const std::vector<std::string> order = layout_list();
  ASSERT_FALSE(order.empty()) << "docs/hacking.md has a layout list";
  std::map<std::string, size_t> rank;
  for (size_t i = 0; i < order.size(); ++i) {
    rank[order[i]] = i;
  }
  std::set<std::string> on_disk;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELMO_SOURCE_DIR) / "src")) {
    if (entry.is_directory()) {
      on_disk.insert(from_src(entry.path()));
    }
  }
  EXPECT_EQ(on_disk, std::set<std::string>(order.begin(), order.end()))
      << "the list names every folder of src/ and of the folders in it, and only those";
  // A folder named twice would stand at two places in the order, and be held to the lower one.
  EXPECT_EQ(rank.size(), order.size()) << "the list names each folder once";
  for (const std::string& folder : order) {
    const std::string parent = fs::path(folder).parent_path().generic_string();
    if (!parent.empty()) {
      EXPECT_TRUE(rank.count(parent) != 0 && rank[parent] < rank[folder])
          << folder << " is listed under its parent folder";
    }
  }

  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELMO_SOURCE_DIR) / "src")) {
    if (!entry.is_regular_file()) {
      continue;
    }
    for (const std::string& include :
         includes_above(from_src(entry.path().parent_path()), read_file(entry.path()), rank)) {
      ADD_FAILURE() << entry.path().lexically_relative(VELMO_SOURCE_DIR).string() << " includes "
                    << include << ", a folder above its own";
    }
  }
}

// The world table's service is a program beside the game's top, standing on the replay layer:
// it includes `replay` and what lies below it, and nothing of the game includes it.
TEST(Layout_test, TheWorldTablesServiceStandsOnTheReplayLayerAndNothingOfTheGameOnIt) {
  const std::vector<std::string> order = layout_list();
  const auto replay = std::find(order.begin(), order.end(), "replay");
  ASSERT_NE(replay, order.end()) << "docs/hacking.md lists src/replay";
  std::map<std::string, size_t> above_replay;
  for (auto folder = order.begin(); folder != replay; ++folder) {
    if (folder->rfind("scores", 0) != 0) {
      above_replay[*folder] = 0;
    }
  }
  static const std::regex include(R"re(#include "((?:[a-z_0-9]+/)*[a-z_0-9]+)/[a-z_0-9]+\.h")re");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELMO_SOURCE_DIR) / "src")) {
    if (!entry.is_regular_file()) {
      continue;
    }
    const std::string folder = from_src(entry.path().parent_path());
    const bool in_scores = folder == "scores" || folder.rfind("scores/", 0) == 0;
    const std::string text = read_file(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
      const std::string used = (*it)[1].str();
      const bool of_scores = used == "scores" || used.rfind("scores/", 0) == 0;
      if (in_scores ? above_replay.count(used) != 0 : of_scores) {
        ADD_FAILURE() << entry.path().lexically_relative(VELMO_SOURCE_DIR).string() << " includes "
                      << (*it)[0].str();
      }
    }
  }
}

// SDL is the platform under the game: only the platform's folders and the program's start-up
// (which starts and ends it) may know it.
TEST(Layout_test, OnlyThePlatformAndTheProgramTalkToSdl) {
  static const std::regex sdl_include(R"re(#include [<"]SDL[^>"]*[>"])re");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELMO_SOURCE_DIR) / "src")) {
    if (!entry.is_regular_file()) {
      continue;
    }
    const std::string top_folder = fs::path(from_src(entry.path().parent_path())).begin()->string();
    if (top_folder == "platform" || top_folder == "program") {
      continue;
    }
    EXPECT_FALSE(std::regex_search(read_file(entry.path()), sdl_include))
        << entry.path().lexically_relative(VELMO_SOURCE_DIR).string() << " includes SDL";
  }
}

}  // namespace
