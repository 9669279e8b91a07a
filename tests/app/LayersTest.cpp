#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/Folders.h"

// Each layer knows only those below it (docs/architecture.md). Within the game, from the bottom: the base, the tables,
// the models, the network layer, then the application and the battles, then the screens. The application's services
// (the guides, the dialogues, the battles' managers) reach the views only through the common ones.

namespace {

namespace fs = std::filesystem;

struct Direction {
  const char* folder;     ///< below the checkout, with its slash
  const char* except;     ///< a subfolder that the rule leaves out, or empty
  const char* forbidden;  ///< what the path of an include may not match
  const char* allowed;    ///< what it may match all the same, or empty
};

constexpr Direction kDirections[] = {
    {"engine/", "", "^(lumo|Classes|devkit)/", ""},
    {"lumo/", "", "^(Classes|devkit)/", ""},
    {"lumo/", "", "(^|/)(devkit/|SDL|GLES)", ""},
    {"Classes/", "", "(^|/)(devkit/|SDL|GLES)", ""},
    {"Classes/base/", "", "^Classes/(app|battle|comm|config|model|view)/", ""},
    {"Classes/config/", "", "^Classes/(app|battle|comm|model|view)/", ""},
    {"Classes/model/", "", "^Classes/(app|battle|comm|view)/", ""},
    {"Classes/comm/", "", "^Classes/(app|battle|view)/", ""},
    {"Classes/app/", "", "^Classes/view/", "^Classes/view/common/"},
    {"Classes/battle/", "Classes/battle/display/", "^Classes/view/", "^Classes/view/common/"},
    {"Classes/app/", "", "^Classes/battle/display/", ""},
    {"Classes/battle/", "Classes/battle/display/", "^Classes/battle/display/", ""},
};

bool startsWith(const std::string& text, const char* prefix) { return *prefix && text.starts_with(prefix); }

/// "file:line: include" for each include of the sources below `root` that goes against a direction.
std::vector<std::string> wrongIncludes(const fs::path& root) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> found;
  for (const char* top : {"engine", "lumo", "Classes"}) {
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      const std::string name = fs::relative(entry.path(), root).generic_string();
      std::ifstream source(entry.path());
      std::string line;
      for (int number = 1; std::getline(source, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const std::string path = match[1];
        for (const Direction& rule : kDirections) {
          if (!name.starts_with(rule.folder) || startsWith(name, rule.except)) continue;
          if (!std::regex_search(path, std::regex(rule.forbidden))) continue;
          if (*rule.allowed && std::regex_search(path, std::regex(rule.allowed))) continue;
          found.push_back(name);
          found.back().append(":").append(std::to_string(number)).append(": ").append(path);
          break;
        }
      }
    }
  }
  return found;
}

TEST(Layers, NoSourceIncludesAgainstTheDirections) {
  EXPECT_THAT(wrongIncludes(test::sourceFolder()), testing::IsEmpty());
}

TEST(Layers, TheCheckFindsEachKindOfWrongInclude) {
  const test::TempFolder tree;
  tree.write("engine/core/A.cpp", "#include \"lumo/widget/Label.h\"\n#include <vector>\n");
  tree.write("lumo/B.h", "#pragma once\n  #  include <SDL2/SDL.h>\n");
  tree.write("Classes/model/C.cpp",
             "#include \"Classes/base/Lang.h\"\n\n#include \"Classes/view/common/popup/ToastView.h\"\n");
  tree.write("Classes/app/D.cpp",
             "#include \"Classes/view/common/ViewPanel.h\"\n#include \"Classes/view/shop/Shop.h\"\n");
  tree.write("Classes/battle/E.cpp", "#include \"Classes/view/story/Level.h\"\n#include \"Classes/view/common/X.h\"\n");
  tree.write("Classes/battle/display/F.cpp", "#include \"Classes/view/story/Level.h\"\n");
  tree.write("Classes/comm/G.txt", "#include \"Classes/view/story/Level.h\"\n");
  tree.write("Classes/base/H.cpp", "#include \"Classes/base/Lang.h\"\n#include \"Classes/config/CfgMgr.h\"\n");
  tree.write("Classes/model/I.cpp",
             "#include \"Classes/comm/requests/Tower.h\"\n#include \"Classes/app/guide/NewbieMgr.h\"\n"
             "#include \"Classes/config/CfgMgr.h\"\n");
  tree.write("Classes/comm/J.cpp",
             "#include \"Classes/model/dataInfo/DataMgr.h\"\n#include \"Classes/app/ViewMgr.h\"\n");
  tree.write("Classes/config/K.cpp", "#include \"Classes/model/rules/Lists.h\"\n");
  EXPECT_THAT(
      wrongIncludes(tree.path()),
      testing::UnorderedElementsAre(
          "engine/core/A.cpp:1: lumo/widget/Label.h", "lumo/B.h:2: SDL2/SDL.h",
          "Classes/model/C.cpp:3: Classes/view/common/popup/ToastView.h",
          "Classes/app/D.cpp:2: Classes/view/shop/Shop.h", "Classes/battle/E.cpp:1: Classes/view/story/Level.h",
          "Classes/base/H.cpp:2: Classes/config/CfgMgr.h", "Classes/model/I.cpp:1: Classes/comm/requests/Tower.h",
          "Classes/model/I.cpp:2: Classes/app/guide/NewbieMgr.h", "Classes/comm/J.cpp:2: Classes/app/ViewMgr.h",
          "Classes/config/K.cpp:1: Classes/model/rules/Lists.h"));
}

}  // namespace
