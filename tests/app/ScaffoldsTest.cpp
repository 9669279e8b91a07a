#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/Folders.h"

// The screens make their frames, close buttons, entrances, currency bars, reward icons, tabs and openings through the
// shared ways of Classes/view/common (initPopup, initFramed, WealthLayer::addTo, RulePanel::open, open<T>,
// makeRewardIcon, TabHost), never by hand, and layouts take their frame from the ui kit: a way that stays optional is
// bypassed by the next screen, and a fault in it is then mended screen by screen.

namespace {

namespace fs = std::filesystem;

struct Rule {
  const char* name;
  const char* forbidden;  ///< what a line of a screen's source may not match
  const char* unless;     ///< what makes such a line fine all the same, or empty
};

constexpr Rule kRules[] = {
    // The guide and dialogue layers are no popups: they lie in a band of their own.
    {"popup frame", R"(\binitWithLxml\s*\([^)]*,|\bViewPanel::init(WithLxml)?\s*\()", R"(ModalType::Guide)"},
    {"close binding", R"(\b(onClick|bindClick|onTouch)\s*\(\s*\{?\s*"btn_close")", ""},
    {"pop effect", R"(\bEffect::Pop\b)", ""},
    {"positional frame", R"(\bBasePanel::init\s*\(|\binit\s*\([^;]*,\s*(true|false)\s*,)", ""},
    {"currency bar", R"(\bWealthLayer::create\s*\(|\bWealthLayer::add\w*\(.*->setPosition)", ""},
    {"header height", R"(\bkHeaderHeight\b)", ""},
    {"rule panel by type", R"(\bPanelType::Rule\b)", ""},
    {"loose value", R"(\bcreate\s*\(\s*const\s+Value\s*&)", ""},
    // Properties' icons and icons of any kind of reward; an item's icon is also a bag's or a hero's, and is not found.
    {"reward icon", R"(\b(PropIcon|ResIcon)::create\s*\()", ""},
    // A tab strip driven by its own callback or lit by hand, beside the host that keeps its selection and pages.
    {"tab by hand", R"(\b(setCallfuncClick|setTabOn|setTabTitles)\s*\()", ""},
};

/// A folder's registration, where a panel's argument may be turned into its subject.
bool isRegistration(const fs::path& file) { return file.filename().string().ends_with("Views.cpp"); }

struct Finding {
  std::string file;
  int line;
  std::string rule;
  std::string text() const { return file + ":" + std::to_string(line) + ": " + rule; }
};

/// Every line of the screens below `root` (Classes/view, but for its common folder) that makes by hand what a shared
/// way makes.
std::vector<Finding> handMade(const fs::path& root) {
  std::vector<std::pair<std::regex, std::regex>> patterns;
  for (const Rule& rule : kRules) patterns.emplace_back(std::regex(rule.forbidden), std::regex(rule.unless));
  std::vector<Finding> found;
  const fs::path views = root / "Classes/view";
  if (!fs::is_directory(views)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(views)) {
    const std::string extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const std::string name = fs::relative(entry.path(), root).generic_string();
    if (name.starts_with("Classes/view/common/")) continue;
    std::ifstream source(entry.path());
    std::string line;
    for (int number = 1; std::getline(source, line); ++number) {
      for (size_t i = 0; i < std::size(kRules); ++i) {
        const std::string rule = kRules[i].name;
        if (rule == "loose value" && isRegistration(entry.path())) continue;
        if (!std::regex_search(line, patterns[i].first)) continue;
        if (*kRules[i].unless && std::regex_search(line, patterns[i].second)) continue;
        found.push_back({name, number, rule});
      }
    }
  }
  return found;
}

/// Every line of a layout below `root` (devkit/assets, but for the kit's own frame pieces) that draws the close
/// button's picture itself rather than including the kit's button.
std::vector<Finding> ownCloseButtons(const fs::path& root) {
  std::vector<Finding> found;
  const fs::path assets = root / "devkit/assets";
  if (!fs::is_directory(assets)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    const std::string name = fs::relative(entry.path(), root).generic_string();
    if (!entry.is_regular_file() || entry.path().extension() != ".xml" || name.find("/lxml/") == std::string::npos)
      continue;
    if (name.starts_with("devkit/assets/ui/lxml/ui/")) continue;
    std::ifstream source(entry.path());
    std::string line;
    for (int number = 1; std::getline(source, line); ++number) {
      if (line.find("\"ui/close.png\"") != std::string::npos) found.push_back({name, number, "own close button"});
    }
  }
  return found;
}

std::vector<std::string> texts(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  lines.reserve(findings.size());
  for (const Finding& finding : findings) lines.push_back(finding.text());
  return lines;
}

TEST(Scaffolds, NoScreenMakesByHandWhatASharedWayMakes) {
  EXPECT_THAT(texts(handMade(test::sourceFolder())), testing::IsEmpty());
}

TEST(Scaffolds, NoLayoutDrawsItsOwnCloseButton) {
  EXPECT_THAT(texts(ownCloseButtons(test::sourceFolder())), testing::IsEmpty());

  const test::TempFolder tree;
  tree.write("devkit/assets/mail/lxml/mail/list.xml",
             "<t:box size=\"800,540\">\n  <imgbtn id=\"btn_close\" src=\"ui/close.png\" right=\"-14\" top=\"-14\"/>\n"
             "  <t:include file=\"ui/close.xml\"/>\n</t:box>\n");
  tree.write("devkit/assets/ui/lxml/ui/close.xml", "<imgbtn id=\"btn_close\" src=\"ui/close.png\"/>\n");
  tree.write("devkit/assets/ui/ui.art", "ui/close.png 56x56 round red\n");
  EXPECT_THAT(texts(ownCloseButtons(tree.path())),
              testing::ElementsAre("devkit/assets/mail/lxml/mail/list.xml:2: own close button"));
}

TEST(Scaffolds, TheCheckFindsEachKindOfHandMadeScaffold) {
  const test::TempFolder tree;
  tree.write("Classes/view/arena/A.cpp",
             "  if (!initWithLxml(\"arena/a.xml\", {.effect = Effect::Pop})) return false;\n"
             "  onClick(\"btn_close\", [this] { hide(); });\n"
             "  if (!initWithLxml(\"arena/cell.xml\")) return false;\n"
             "  if (!initPopup(\"arena/b.xml\", {.closeOutside = true, .effect = Effect::None})) return false;\n");
  tree.write("Classes/view/tower/B.h",
             "  bool init() { return BasePanel::init(title, true, \"tower/tower.xml\"); }\n"
             "  WealthLayer* wealth = WealthLayer::create(WealthLayer::kCoin);\n"
             "constexpr float kHeaderHeight = 60;\n"
             "  static B* create(const Value& floor);\n");
  tree.write("Classes/view/shop/C.cpp",
             "  if (!init(Lang::get(\"view\", \"title\", \"label\", \"pay\"), true, {})) return false;\n"
             "  if (!ViewPanel::init({.closeOutside = true})) return false;\n"
             "  layout_.onTouch({\"btn_close\", \"btn_ok\"}, handler);\n"
             "  views.showPanel(PanelType::Rule, ValueMap{{\"type\", 4}});\n"
             "  PropIcon* icon = PropIcon::create(IconSize::Large);\n"
             "  box->addWidget(ResIcon::create());\n"
             "  if (tabs) tabs->setTabOn(tab);\n"
             "  strip->setCallfuncClick([this](int tab) { show(tab); });\n"
             "  if (WealthLayer* bar = WealthLayer::addTo(this)) bar->setPosition(corner);\n"
             "  ItemIcon* icon = ItemIcon::create();\n");
  // Beyond the rules: the guide band, the common folder, a folder's registration, other files.
  tree.write("Classes/view/story/guide/D.cpp",
             "  if (!ViewPanel::init({.modalType = ModalType::Guide})) return false;\n");
  tree.write("Classes/view/common/E.cpp",
             "  options.effect = Effect::Pop;\n  WealthLayer::create(groups);\n  PropIcon::create(size);\n");
  tree.write("Classes/view/shop/ShopViews.cpp",
             "  views.add<F>(PanelType::F, \"F\", [](const Value& v) { return F::create(v.asInt()); });\n"
             "  static F* create(const Value& argument);\n");
  tree.write("Classes/view/shop/G.txt", "  WealthLayer::create(groups);\n");
  EXPECT_THAT(texts(handMade(tree.path())),
              testing::UnorderedElementsAre(
                  "Classes/view/arena/A.cpp:1: popup frame", "Classes/view/arena/A.cpp:1: pop effect",
                  "Classes/view/arena/A.cpp:2: close binding", "Classes/view/tower/B.h:1: positional frame",
                  "Classes/view/tower/B.h:2: currency bar", "Classes/view/tower/B.h:3: header height",
                  "Classes/view/tower/B.h:4: loose value", "Classes/view/shop/C.cpp:1: positional frame",
                  "Classes/view/shop/C.cpp:2: popup frame", "Classes/view/shop/C.cpp:3: close binding",
                  "Classes/view/shop/C.cpp:4: rule panel by type", "Classes/view/shop/C.cpp:5: reward icon",
                  "Classes/view/shop/C.cpp:6: reward icon", "Classes/view/shop/C.cpp:7: tab by hand",
                  "Classes/view/shop/C.cpp:8: tab by hand", "Classes/view/shop/C.cpp:9: currency bar"));
}

}  // namespace
