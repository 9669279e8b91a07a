/*
 * Holds small scenes that each run one mechanism, mostly inside init, and put the result on screen
 * as notes. They share NotedScene, where note builds a label and pin places a node by a rule and
 * remembers that rule, so that a resize can apply it again. A scene's init first runs the base
 * init or loads its layout, and gives up if that fails.
 */
#include "Classes/view/devscenes/MechanismTests.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>

#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/base/util/Format.h"
#include "Classes/battle/display/ResUtil.h"
#include "Classes/battle/modes/FirstBattleMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

Vec2 centreOf(Size window) { return {window.width / 2, window.height / 2}; }

}  // namespace

void NotedScene::onWindowResized(Size before) {
  ViewScene::onWindowResized(before);
  const Size window = engine::director().getWinSize();
  // Entries hold weak handles, so those whose node is gone are dropped before the loop
  // dereferences them.
  std::erase_if(pinned_, [](const auto& pinned) { return !pinned.first; });
  for (const auto& [node, where] : pinned_) node->setPosition(where(window));
}

lumo::Label* NotedScene::note(const std::string& text, Where where, int size) {
  lumo::Label* label = lumo::Label::create(text, "arial", size);
  label->setTextColor(engine::Color::kWhite);
  label->ignoreAnchorPointForPosition(true);
  addChild(label);
  pin(*label, std::move(where));
  return label;
}

void NotedScene::pin(Node& node, Where where) {
  // The rule has to run before the next line moves it into the list.
  node.setPosition(where(engine::director().getWinSize()));
  pinned_.emplace_back(&node, std::move(where));
}

bool GridViewTest::init() {
  if (!ViewScene::init()) return false;
  CfgMgr::getInstance()->parse();
  pass_ = readLayoutInventory();
  lumo::Image* close = lumo::Image::create("comm/btn_close_a.png");
  close->ignoreAnchorPointForPosition(false);
  addChild(close);
  pin(*close, centreOf);
  // What the pass did goes to the log; the screen says where to look.
  const double milliseconds = 1000.0 * static_cast<double>(pass_.clockEnd - pass_.clockStart) / CLOCKS_PER_SEC;
  // The casts cut off the fraction: 12.9 ms shows as 12.
  note(formatText("Read and parsed %d layouts, %d of them unreadable, in %d ms of processor time.",
                  static_cast<int>(kInventorySize), static_cast<int>(pass_.unreadable.size()),
                  static_cast<int>(milliseconds)),
       {40, 80});
  note("Each path and the clock line are in the log: run with --verbose to see them.", {40, 40});
  return true;
}

bool AnimTest::init() {
  if (!ViewScene::init()) return false;
  CfgMgr::getInstance()->parse();
  std::vector<uint32_t> heroes(kHeroes.begin(), kHeroes.end());
  std::mt19937 shuffler(static_cast<uint32_t>(lumo::MathUtil::random(1, INT_MAX)));
  ArmatureLoader& loader = *ArmatureLoader::getInstance();
  for (const AreaZoneCfg* zone : cfgRows<AreaZoneCfg>()) {
    // The first zone whose getMonster1 is empty ends the walk, so later rows are not visited.
    if (zone->getMonster1().empty()) break;
    std::ranges::shuffle(heroes, shuffler);
    // The first eight of the thirteen shuffled ids give each zone a random line-up without
    // repeats.
    const std::vector<uint32_t> fighters(heroes.begin(), heroes.begin() + kFighters);
    ResUtil::FileList files;
    ResUtil::getBattleEffectFileList(files);
    ResUtil::getRoleArmFileList(fighters, EnumRoleType::Hero, files);
    ResUtil::getMonsterArmFileList(static_cast<uint32_t>(zone->getZone_id()), files);
    // A zone's whole list is loaded before any of it is unloaded, and it is unloaded before the
    // next zone loads. files_ counts list entries, so a file listed for two zones counts twice.
    for (const std::string& file : files) loader.load(file);
    for (const std::string& file : files) loader.unload(file, true);
    ++zones_;
    files_ += files.size();
  }
  note("zones " + std::to_string(zones_) + ", armatures loaded and unloaded " + std::to_string(files_), {40, 40});
  return true;
}

bool DialogueTest::init() {
  if (!initWithLxml("test/dialogueTest.xml")) return false;
  label_ = note("0/1", Vec2{400, 400}, 20);
  if (findOptional("btn")) onClick("btn", [] { FirstBattleMgr::getInstance()->startBattle(); });
  CfgMgr::getInstance()->parse();
  return true;
}

void DialogueTest::visit(engine::Renderer& renderer, const engine::Transform& parent) {
  // Set before the base visit draws the children, so the new number shows in the same frame. The
  // first visit also replaces the starting text "0/1".
  if (lumo::Label* label = label_) label->setString(std::to_string(lumo::MathUtil::random(0, 99'999'999)));
  ViewScene::visit(renderer, parent);
}

std::vector<std::string> emojiTags(std::string_view text) {
  // At least one digit is needed, so "[emoji:4]" matches and "[emoji:]" does not. Being static,
  // the pattern is compiled once.
  static const std::regex kTag(R"(\[emoji:\d+\])");
  std::vector<std::string> tags;
  for (auto match = std::cregex_iterator(text.data(), text.data() + text.size(), kTag); match != std::cregex_iterator();
       ++match) {
    // Copied out, so the tags do not depend on the viewed text staying alive.
    tags.push_back(match->str(0));
  }
  return tags;
}

bool RegexTest::init() {
  if (!ViewScene::init()) return false;
  matches_ = emojiTags(kSample);
  // A line every forty points down from the top.
  const auto line = [](size_t index) {
    // In a window 640 high the text stands at 560, the first match at 520 and the second at 480.
    return [index](Size window) { return Vec2{40, window.height - 80 - 40 * static_cast<float>(index)}; };
  };
  note("text: " + std::string(kSample), line(0));
  for (size_t i = 0; i < matches_.size(); ++i) {
    note("match " + std::to_string(i + 1) + ": " + matches_[i], line(i + 1));
  }
  return true;
}

bool RichLabelTest::init() {
  if (!ViewScene::init()) return false;
  CfgMgr::getInstance()->parse();
  std::string text;
  const std::string path = engine::Files::getInstance().getWritablePath() + kFile;
  std::ifstream file(path);
  // A missing file is no failure: the notes give the path to fill, and the label below is made
  // with empty text.
  if (file) {
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } else {
    note("There is no file to show. Write the mark-up into", [](Size window) { return Vec2{40, window.height - 80}; });
    note(path, [](Size window) { return Vec2{40, window.height - 120}; });
  }
  RichLabel* label = RichLabel::create();
  label->ignoreAnchorPointForPosition(true);
  label->setFontColor(engine::Color::kWhite);
  label->setText(text);
  label->setFontSize(50);
  addChild(label);
  pin(*label, [](Size) { return Vec2{100, 100}; });
  label_ = label;
  return true;
}

}  // namespace velmora
