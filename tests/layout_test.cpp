#include <gtest/gtest.h>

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

// The folders of src/ in the order the README's layout list gives them, top first.
std::vector<std::string> layout_list() {
  const std::string readme = read_file(fs::path(VELMO_SOURCE_DIR) / "README.md");
  const std::string section = readme.substr(readme.find("## Layout"));
  static const std::regex line(R"(\n- `src/([a-z_]+)`)");
  std::vector<std::string> folders;
  for (std::sregex_iterator it(section.begin(), section.end(), line), end; it != end; ++it) {
    folders.push_back((*it)[1].str());
  }
  return folders;
}

TEST(Layout_test, EveryFolderIncludesOnlyTheFoldersBelowItInTheReadmesList) {
  const std::vector<std::string> order = layout_list();
  ASSERT_FALSE(order.empty()) << "the README has a layout list";
  std::map<std::string, size_t> rank;
  for (size_t i = 0; i < order.size(); ++i) {
    rank[order[i]] = i;
  }
  std::set<std::string> on_disk;
  for (const auto& entry : fs::directory_iterator(fs::path(VELMO_SOURCE_DIR) / "src")) {
    if (entry.is_directory()) {
      on_disk.insert(entry.path().filename().string());
    }
  }
  EXPECT_EQ(on_disk, std::set<std::string>(order.begin(), order.end()))
      << "the list names every folder of src/, and only those";

  static const std::regex include(R"re(#include "([a-z_]+)/[a-z_0-9]+\.h")re");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELMO_SOURCE_DIR) / "src")) {
    if (!entry.is_regular_file()) {
      continue;
    }
    const std::string folder = entry.path().parent_path().filename().string();
    const std::string text = read_file(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
      const std::string used = (*it)[1].str();
      if (used != folder && rank.count(used) != 0 && rank.count(folder) != 0) {
        EXPECT_GT(rank[used], rank[folder])
            << entry.path().lexically_relative(VELMO_SOURCE_DIR).string() << " includes "
            << (*it)[0].str() << ", a folder above its own";
      }
    }
  }
}

// SDL is the platform under the game: only the platform's folders and the program's start-up
// (which starts and ends it) may know it.
TEST(Layout_test, OnlyThePlatformAndTheProgramTalkToSdl) {
  static const std::regex sdl_include(R"re(#include [<"]SDL[^>"]*[>"])re");
  const fs::path src = fs::path(VELMO_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) {
      continue;
    }
    const std::string folder = entry.path().lexically_relative(src).begin()->string();
    if (folder == "platform" || folder == "program") {
      continue;
    }
    EXPECT_FALSE(std::regex_search(read_file(entry.path()), sdl_include))
        << entry.path().lexically_relative(VELMO_SOURCE_DIR).string() << " includes SDL";
  }
}

}  // namespace
