// The veteran's town, with every feature open: each button of the HUD opens its screen by a tap, and the screen's own
// way out leads back to the town. On every screen, at every shape of window, what the screens share (the town's HUD,
// the currency bar, a framed screen's title) keeps its texts clear of other texts and controls and inside the window,
// and so do the damage numbers of a battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "Classes/app/ViewMgr.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/effect/DamageBubble.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/entry/home/HomeUILayer.h"
#include "Classes/view/entry/role/HomeRole.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "Classes/view/story/activity/ActivityStoryDifficultyCell.h"
#include "engine/core/Services.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/VBox.h"
#include "tests/journeys/longplay/WayBack.h"
#include "tests/support/Covers.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

using engine::Rect;

struct Entry {
  const char* button;
  std::variant<PanelType, SceneType> screen;
  const char* shot;
};

/// Where a node is drawn, scale included.
engine::Rect worldRect(const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  const engine::Vec2 low = node.convertToWorldSpace({0, 0});
  const engine::Vec2 high = node.convertToWorldSpace({size.width, size.height});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

/// The room that a text keeps from a control or a plate, and a plate from another, so as not to touch. Texts may not
/// overlap, nor controls.
constexpr float kRoom = 4;
/// The plaque that a framed screen's title bar bears, 38 below its top, and the bar's picture.
constexpr engine::Size kPlaque{240, 50};
constexpr float kPlaqueBelowTop = 38;
constexpr const char* kBarWithPlaque = "common/basepanel_title_bg.png";
/// The groups of the currency bar: pills, each a counter with its icon and add-button.
const std::set<std::string> kCounters = {"box_strength", "box_coin", "box_cash", "box_rich_score"};

/// A text, a plate that bears one (a counter, a title's plaque) or a control, with the screen that it belongs to: 0
/// for the scene, else one above its panel's place among those that show.
struct Piece {
  enum class Kind { Text, Plate, Control };
  const engine::Node* node;
  Rect box;
  std::string name;
  Kind kind;
  bool shared;
  int level;
};

bool within(const engine::Node* node, const engine::Node* root) {
  for (; node; node = node->getParent()) {
    if (node == root) return true;
  }
  return false;
}

const engine::Node* commonAncestor(const engine::Node* one, const engine::Node* other) {
  for (const engine::Node* at = one; at; at = at->getParent()) {
    if (within(other, at)) return at;
  }
  return nullptr;
}

/// The pieces that show on the screens that may be seen together: the topmost screen that fills the window and what
/// lies over it. A button of the town counts with its shine while it shines.
std::vector<Piece> piecesOnShow(test::Journey& game) {
  const std::vector<ViewPanel*>& stack = ViewPanel::getPanels();
  std::vector<const ViewPanel*> panels;
  for (const ViewPanel* panel : stack) {
    if (panel->getModalType() < ViewPanel::ModalType::Guide && test::Stage::isShown(panel)) panels.push_back(panel);
  }
  int lowest = 0;
  for (size_t at = 0; at < panels.size(); ++at) {
    if (dynamic_cast<const BasePanel*>(panels[at])) lowest = static_cast<int>(at) + 1;
  }
  const auto levelOf = [&panels](const engine::Node* node) {
    for (; node; node = node->getParent()) {
      if (const auto* panel = dynamic_cast<const ViewPanel*>(node)) {
        const auto found = std::ranges::find(panels, panel);
        return found == panels.end() ? -1 : static_cast<int>(found - panels.begin()) + 1;
      }
    }
    return 0;
  };
  const auto sharedAndDrawn = [](const engine::Node* node, bool& shared) {
    for (const engine::Node* at = node; at; at = at->getParent()) {
      if (const auto* bar = dynamic_cast<const WealthLayer*>(at)) {
        if (bar->isCovered()) return false;
        shared = true;
      }
      if (dynamic_cast<const HomeUILayer*>(at)) shared = true;
      // A figure of the town and its name walk under the HUD, which their own checks keep apart.
      if (dynamic_cast<const HomeRole*>(at)) return false;
    }
    return true;
  };

  std::vector<Piece> pieces;
  for (engine::Node* node : game.findEvery<engine::Node>()) {
    const int level = levelOf(node);
    if (level < lowest) continue;
    bool shared = false;
    if (!sharedAndDrawn(node, shared)) continue;
    const auto* base = dynamic_cast<const BasePanel*>(node->getParent());
    if (const auto* label = dynamic_cast<const lumo::Label*>(node)) {
      const std::string& text = label->getString();
      if (text.find_first_not_of(" \n") == std::string::npos || label->getDisplayedOpacity() == 0) continue;
      pieces.push_back({node, test::Game::textBox(*label), '"' + text + '"', Piece::Kind::Text, shared || base, level});
    } else if (const auto* image = dynamic_cast<const lumo::Image*>(node); image && base) {
      if (image->getSource() != kBarWithPlaque) continue;
      const Rect bar = worldRect(*image);
      const float scale = bar.size.height / image->getContentSize().height;
      pieces.push_back({node,
                        Rect(bar.getMidX() - kPlaque.width * scale / 2,
                             bar.getMaxY() - (kPlaqueBelowTop + kPlaque.height / 2) * scale, kPlaque.width * scale,
                             kPlaque.height * scale),
                        "the title's plaque", Piece::Kind::Plate, true, level});
    } else if (const auto* button = dynamic_cast<const lumo::Button*>(node)) {
      Rect box = worldRect(*button);
      if (const auto* town = dynamic_cast<const HomeBtn*>(button); town && town->isShining()) {
        const Rect reach = HomeBtn::shineReach();
        const engine::Vec2 low = town->convertToWorldSpace(reach.origin);
        const engine::Vec2 high = town->convertToWorldSpace({reach.getMaxX(), reach.getMaxY()});
        box = box.unionWith({low.x, low.y, high.x - low.x, high.y - low.y});
      }
      pieces.push_back(
          {node, box, button->getId().empty() ? "a button" : button->getId(), Piece::Kind::Control, shared, level});
    } else if (const auto* widget = dynamic_cast<const lumo::Widget*>(node);
               widget && shared && kCounters.contains(widget->getId())) {
      pieces.push_back({node, worldRect(*widget), widget->getId(), Piece::Kind::Plate, true, level});
    }
  }
  return pieces;
}

/// What the shared pieces of the screen crowd: a text of theirs that meets another text or comes within `kRoom` of a
/// control or a plate, or that the window's edge cuts; a plate of theirs within `kRoom` of another or of a control, a
/// control that meets another. A piece inside another is part of it, and a framed screen's title is lettered on its
/// plaque beside its back button.
std::set<std::string> crowding(test::Journey& game) {
  const std::vector<Piece> pieces = piecesOnShow(game);
  const Rect window = engine::director().getVisibleRect();
  std::set<std::string> found;
  for (const Piece& piece : pieces) {
    if (!piece.shared) continue;
    using Kind = Piece::Kind;
    if (piece.kind == Kind::Text &&
        (piece.box.getMinX() < window.getMinX() - 0.5f || piece.box.getMaxX() > window.getMaxX() + 0.5f ||
         piece.box.getMinY() < window.getMinY() - 0.5f || piece.box.getMaxY() > window.getMaxY() + 0.5f))
      found.insert(piece.name + " is cut by the window's edge");
    for (const Piece& other : pieces) {
      if (&other == &piece || other.level > piece.level ||
          (other.shared && other.level == piece.level && &other < &piece) || within(other.node, piece.node) ||
          within(piece.node, other.node))
        continue;
      const engine::Node* common = commonAncestor(piece.node, other.node);
      if (dynamic_cast<const BasePanel*>(common) && piece.node->getParent() == common &&
          other.node->getParent() == common)
        continue;
      // Beside each other in one row or column, their spacing is the row's: only texts that overlap are at fault.
      const bool texts = piece.kind == Kind::Text && other.kind == Kind::Text;
      const bool inARow = dynamic_cast<const lumo::HBox*>(common) || dynamic_cast<const lumo::VBox*>(common);
      if (inARow && !texts) continue;
      const bool apart = texts || (piece.kind == Kind::Control && other.kind == Kind::Control);
      if (test::Game::meets(piece.box, other.box, apart ? 0 : -kRoom))
        found.insert(piece.name + " meets " + other.name);
    }
  }
  return found;
}

/// What a battle's flying numbers crowd: the window's edge.
void noteCutNumbers(std::set<std::string>& found) {
  if (test::aNumberIsCut(*engine::director().getRunningScene()))
    found.insert("a damage number is cut by the window's edge");
}

class VeteranTown : public testing::TestWithParam<engine::Size>, protected test::Journey {
 protected:
  VeteranTown() : Journey(GetParam()) {}
  bool backToTheTown() { return velmora::backToTheTown(*this); }

  /// Notes what the shared pieces crowd on the screen that shows, under its name.
  void lookAt(const std::string& screen) {
    for (const std::string& fault : crowding(*this)) crowded_.push_back((screen + ": ").append(fault));
  }

  std::vector<std::string> crowded_;
};

TEST_P(VeteranTown, EveryHudButtonOpensItsScreenAndItsWayOutLeadsBack) {
  enterAs();
  wait(2);
  shot("longplay/veteran_town");
  lookAt("the town");
  // However narrow the window, an amount of the currency bar stands clear of its pill's coin and its "+".
  for (const char* amount : {"text_coin", "text_cash"}) {
    const lumo::Widget* label = find(amount);
    ASSERT_TRUE(label) << amount;
    const engine::Rect pill = worldRect(*label->getWidgetParent());
    const engine::Rect shown = worldRect(*label);
    EXPECT_GE(shown.getMinX(), pill.getMinX() + 3 + 24 + 6 - 0.5f) << amount << " touches its icon";
    EXPECT_LE(shown.getMaxX(), pill.getMaxX() - 3 - 22 - 6 + 0.5f) << amount << " touches its button";
  }
  const std::vector<Entry> entries{
      {"btn_activity", PanelType::OPActivity, "activity"},
      {"btn_task", PanelType::Task, "task"},
      {"btn_guard", PanelType::Guard, "guard"},
      {"btn_entrust", PanelType::ActivityStory, "adventures"},
      {"btn_explore", SceneType::Story, "explore"},
      {"btn_role", PanelType::Hero, "heroes"},
      {"btn_team", PanelType::Formation, "team"},
      {"btn_forging", PanelType::Equip, "forge"},
      {"btn_bag", PanelType::Bag, "bag"},
      {"btn_shop", PanelType::Shop, "shop"},
      {"btn_recruit", PanelType::Gacha, "recruit"},
      {"btn_mail", PanelType::Mail, "mail"},
      {"btn_friend", PanelType::Friends, "friends"},
      {"btn_rank", PanelType::Rank, "rankings"},
      {"btn_chat", PanelType::Chat, "chat"},
      {"btn_sevenlogin", PanelType::SevenLogin, "sevenlogin"},
      {"btn_garden", PanelType::Garden, "garden"},
      {"btn_signin", PanelType::SignIn, "signin"},
      {"btn_feedback", PanelType::Feedback, "feedback"},
      {"box_head_icon", PanelType::AccountInfo, "account"},
  };
  // Every feature button of the table that leads somewhere is among them, and shows.
  for (const HomeButtonData& row : gBtnData) {
    if (row.target <= 0) continue;
    EXPECT_TRUE(std::ranges::any_of(entries, [&row](const Entry& entry) {
      return entry.button == std::string(row.widgetId);
    })) << row.widgetId;
  }
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.button);
    ASSERT_TRUE(inTheTown()) << describe();
    ASSERT_TRUE(shows(entry.button)) << describe();
    tap(entry.button);
    if (const auto* panel = std::get_if<PanelType>(&entry.screen)) {
      ASSERT_TRUE(waitForPanel(*panel, 8)) << describe();
    } else {
      ASSERT_TRUE(waitForScene(std::get<SceneType>(entry.screen), 8)) << describe();
    }
    waitForAnswers();
    wait(0.5f);
    settle();  // a popup that the screen opens of itself, as the shop's offer to buy valuables, has popped in
    shot(std::string("longplay/veteran_") + entry.shot);
    lookAt(entry.shot);
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  // The strength's plus asks before it spends, and a refusal spends nothing.
  const uint32_t money = server().balance(kVeteran, PropertyTypeEnum::Money);
  tap("btn_buy_strength");
  ASSERT_TRUE(waitFor("btn_negative", 3));
  settle();
  shot("longplay/veteran_buy_strength");
  tap("btn_negative");
  EXPECT_TRUE(waitUntil([this] { return !shows("btn_negative"); }, 3));
  EXPECT_EQ(server().balance(kVeteran, PropertyTypeEnum::Money), money);
  // Paying is not open, which the VIP button says.
  tap("btn_vip");
  EXPECT_TRUE(waitForText("not open yet", 2)) << describe();
  settle();

  // The gold dungeon's stage, whose popup brings a currency bar over the framed screen's title, and its battle.
  tap("btn_entrust");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory, 8)) << describe();
  waitForAnswers();
  const auto cards = findEvery<ActivityStoryCell>();
  ASSERT_GT(cards.size(), 2u) << describe();
  tap(cards[2]);
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStoryDifficulty)) << describe();
  settle();
  lookAt("a dungeon");
  tap(findEvery<ActivityStoryDifficultyCell>().front());
  ASSERT_TRUE(waitForPanel(PanelType::Level)) << describe();
  waitForAnswers();
  settle();
  shot("longplay/veteran_dungeon_stage");
  lookAt("a dungeon's stage");
  tap("btn_fight");
  ASSERT_TRUE(waitUntil([this] {
    const auto* field = dynamic_cast<BattleScene*>(views().getRunningScene());
    return field && field->getUI();
  })) << describe();
  std::set<std::string> numbers;
  int framesSinceNearTheEdge = -1;
  ASSERT_TRUE(waitUntil(
      [&] {
        noteCutNumbers(numbers);
        // A picture of the numbers over a fighter near the window's right edge, a third of the way through their
        // flight.
        if (framesSinceNearTheEdge < 0) {
          for (const DamageBubble* bubble : findEvery<DamageBubble>()) {
            if (bubble->getChildrenCount() > 0 &&
                bubble->convertToWorldSpace({}).x > engine::director().getVisibleRect().getMaxX() - 150)
              framesSinceNearTheEdge = 0;
          }
        } else if (++framesSinceNearTheEdge == 8) {
          shot("longplay/veteran_battle_numbers");
        }
        const BattleMgr* battle = BattleMgr::getInstance();
        return battle && battle->isDecided();
      },
      600));
  for (const std::string& fault : numbers) crowded_.push_back("the battle: " + fault);

  std::string crowded;
  for (const std::string& line : crowded_) crowded += "\n  " + line;
  EXPECT_EQ(crowded, "") << "what the screens share keeps clear of other texts and controls, and inside the window";
}

TEST_P(VeteranTown, TheTownsSharedPiecesKeepApartInAWindowNarrowedAndWidenedAgain) {
  enterAs();
  wait(2);
  for (const engine::Size size : {engine::Size{960, 640}, GetParam(), engine::Size{1136, 640}}) {
    resize(size);
    settle();
    lookAt("the town at " + std::to_string(static_cast<int>(size.width)) + "x" +
           std::to_string(static_cast<int>(size.height)));
  }
  std::string crowded;
  for (const std::string& line : crowded_) crowded += "\n  " + line;
  EXPECT_EQ(crowded, "");
}

INSTANTIATE_TEST_SUITE_P(Windows, VeteranTown,
                         testing::Values(engine::Size{1136, 640}, engine::Size{960, 640}, engine::Size{1024, 768},
                                         engine::Size{900, 700}, engine::Size{800, 600}, engine::Size{2400, 1080}),
                         [](const testing::TestParamInfo<engine::Size>& size) {
                           return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                  std::to_string(static_cast<int>(size.param.height));
                         });

}  // namespace
}  // namespace velmora
