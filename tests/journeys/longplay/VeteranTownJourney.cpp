// The veteran's town, with every feature open: each button of the HUD opens its screen by a tap, and the screen's own
// way out leads back to the town.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/entry/home/HomeUILayer.h"
#include "engine/core/Services.h"
#include "tests/journeys/longplay/WayBack.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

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

class VeteranTown : public testing::Test, protected test::Journey {
 protected:
  bool backToTheTown() { return velmora::backToTheTown(*this); }
};

TEST_F(VeteranTown, EveryHudButtonOpensItsScreenAndItsWayOutLeadsBack) {
  enterAs();
  wait(2);
  // However narrow the window, an amount of the currency bar stands clear of its pill's coin and its "+".
  for (const char* amount : {"text_coin", "text_cash"}) {
    const lumo::Widget* label = find(amount);
    ASSERT_TRUE(label) << amount;
    const engine::Rect pill = worldRect(*label->getWidgetParent());
    const engine::Rect shown = worldRect(*label);
    EXPECT_GE(shown.getMinX(), pill.getMinX() + 3 + 24 + 3 - 0.5f) << amount << " touches its icon";
    EXPECT_LE(shown.getMaxX(), pill.getMaxX() - 3 - 22 - 3 + 0.5f) << amount << " touches its button";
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
}

}  // namespace
}  // namespace velmora
