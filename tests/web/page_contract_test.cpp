#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

// The names the game and the page share on emscripten's Module object are written down in one
// place, packaging/web/page_contract.md: a name used without it, or one it keeps that nothing
// uses any more, fails here, without a browser.

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The Module names of the game's and the page's in `text`, as either side writes them:
// Module.velmoX, Module['velmoX'], Module["velmoX"], and the game's exports, Module._velmo_x.
std::set<std::string> module_names(const std::string& text) {
  static const std::regex name(R"re(\bModule(?:\.|\[\s*['"])(_?velmo[A-Za-z0-9_]*))re");
  std::set<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it) {
    names.insert((*it)[1].str());
  }
  return names;
}

// The names the contract's tables hold: the first cell of each row, `velmoX`.
std::set<std::string> contract_names(const std::string& markdown) {
  static const std::regex row(R"((?:^|\n)\| `(_?velmo[A-Za-z0-9_]*)` \|)");
  std::set<std::string> names;
  for (std::sregex_iterator it(markdown.begin(), markdown.end(), row), end; it != end; ++it) {
    names.insert((*it)[1].str());
  }
  return names;
}

// Every Module name of the game's and the page's code, and the files that use each.
std::map<std::string, std::set<std::string>> names_in_use() {
  const fs::path root(VELMO_SOURCE_DIR);
  static const std::set<std::string> code = {".cpp", ".h", ".js", ".mjs", ".html"};
  std::map<std::string, std::set<std::string>> used;
  for (const char* folder : {"src", "packaging/web", "tests/web", "bench/web"}) {
    for (auto it = fs::recursive_directory_iterator(root / folder);
         it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && it->path().filename() == "node_modules") {
        it.disable_recursion_pending();
        continue;
      }
      const std::string file = it->path().lexically_relative(root).generic_string();
      // This file's own cases are no use of the page's.
      if (!it->is_regular_file() || code.count(it->path().extension().string()) == 0 ||
          file == "tests/web/page_contract_test.cpp") {
        continue;
      }
      for (const std::string& name : module_names(read_file(it->path()))) {
        used[name].insert(file);
      }
    }
  }
  return used;
}

TEST(Page_contract_test, TheNamesOnModuleAreFoundAsEitherSideWritesThem) {
  const struct Case {
    const char* text;
    const char* name;  // nullptr: no name of the contract's
  } cases[] = {
      {"Module.velmoKeepFiles();", "velmoKeepFiles"},
      {"Module['velmoFetch'](url, ask)", "velmoFetch"},
      {"Module[\"velmoMode\"] === 'play'", "velmoMode"},
      {"if (Module.velmoGameSaid) {", "velmoGameSaid"},
      {"Module['_velmo_page_full_screen'](1)", "_velmo_page_full_screen"},
      {"(Module.velmoEndedAt - other) / 1000", "velmoEndedAt"},
      {"window.velmoProbe.asks", nullptr},
      {"error.velmoWhy", nullptr},
      {"function velmoCommandLine(then) {", nullptr},
      {"Module['canvas']", nullptr},
      {"Module.print(text)", nullptr},
      {"MyModule.velmoMode", nullptr},
  };
  for (const Case& c : cases) {
    const std::set<std::string> found = module_names(c.text);
    if (c.name == nullptr) {
      EXPECT_TRUE(found.empty()) << c.text;
    } else {
      EXPECT_EQ(found, std::set<std::string>{c.name}) << c.text;
    }
  }
}

TEST(Page_contract_test, TheContractIsReadFromTheFirstCellOfItsRows) {
  const std::string markdown =
      "Every `velmoMentioned` name is in this table.\n"
      "\n"
      "| name | set by | read or called by | what it carries |\n"
      "| --- | --- | --- | --- |\n"
      "| `velmoMode` | `pre.js` | `page.js` | what the tab does, not `velmoOther` |\n"
      "| `_velmo_page_full_screen` | the game | `page.js` | 1 or 0 |\n";
  EXPECT_EQ(contract_names(markdown),
            (std::set<std::string>{"velmoMode", "_velmo_page_full_screen"}));
}

TEST(Page_contract_test, EveryNameUsedIsInTheContractAndEveryNameInItIsUsed) {
  const std::set<std::string> contract =
      contract_names(read_file(fs::path(VELMO_SOURCE_DIR) / "packaging/web/page_contract.md"));
  ASSERT_FALSE(contract.empty()) << "packaging/web/page_contract.md holds no table of names";
  const auto used = names_in_use();
  for (const auto& [name, files] : used) {
    if (contract.count(name) == 0) {
      std::string where;
      for (const std::string& file : files) {
        where += " " + file;
      }
      ADD_FAILURE() << "Module." << name << " (used in" << where
                    << ") is not in packaging/web/page_contract.md";
    }
  }
  for (const std::string& name : contract) {
    EXPECT_EQ(used.count(name), 1u)
        << "packaging/web/page_contract.md holds " << name << ", which nothing uses";
  }
}

}  // namespace
