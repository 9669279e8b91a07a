// A passing message, a toast or a reward's bubble, raised over each screen that places figures of its own: while a
// popup stands over the screen and while it closes, at every frame that the message shows it lies over none of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/minigame/RichInfo.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/popup/RulePanel.h"
#include "Classes/view/common/popup/SharedPopup.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/entry/home/HomeScene.h"
#include "Classes/view/entry/role/HomeRole.h"
#include "Classes/view/minigame/rich/RichMapLayer.h"
#include "Classes/view/minigame/rich/RichPanel.h"
#include "rich.pb.h"
#include "tests/journeys/minigame/DiceTurn.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

/// At the shapes where a figure comes under the message point: a tall tablet, a portrait phone and a wide phone.
class PassingMessages : public testing::TestWithParam<engine::Size>, protected test::Journey {
 protected:
  PassingMessages() : Journey(GetParam()) {}

  /// Where the figures of the screen stand that show: its characters and its ships, with their names and marks, but
  /// for those that lie wholly within the popup `over` it.
  std::vector<engine::Rect> figures(const engine::Node& screen, const ViewPanel* over = nullptr) {
    std::vector<engine::Rect> boxes;
    const auto onScreen = [&screen](const engine::Node& node) {
      for (const engine::Node* up = node.getParent(); up; up = up->getParent()) {
        if (up == &screen) return true;
        if (dynamic_cast<const ViewPanel*>(up)) return false;
      }
      return false;
    };
    for (const HomeRole* role : findEvery<HomeRole>(&screen)) {
      if (isShown(role) && onScreen(*role)) boxes.push_back(worldBox(*role));
    }
    for (lumo::Widget* picture : findAll("img_ship", &screen)) {
      if (isShown(picture) && picture->getParent() && onScreen(*picture))
        boxes.push_back(worldBox(*picture->getParent()));
    }
    if (!over || !isShown(over)) return boxes;
    const engine::Rect popup = worldBox(*over);
    std::erase_if(boxes, [&popup](const engine::Rect& box) {
      return popup.containsPoint(box.origin) && popup.containsPoint({box.getMaxX(), box.getMaxY()});
    });
    return boxes;
  }

  /// Where the messages that show stand: the toast, and each bubble.
  std::vector<engine::Rect> messages() {
    std::vector<engine::Rect> boxes;
    for (const ToastView* toast : findEvery<ToastView>()) {
      if (isShown(toast)) boxes.push_back(worldBox(*toast));
    }
    for (const BubbleInfo* bubble : findEvery<BubbleInfo>()) {
      if (isShown(bubble)) boxes.push_back(worldBox(*bubble));
    }
    return boxes;
  }

  static constexpr int kLatest = 5;     // frames before a message shows
  static constexpr int kPictured = 20;  // once it has risen into place

  /// Plays on while the message shows, and fails on a frame where it lies over a figure of the screen that shows
  /// around the popup `over` it, or through its dim.
  void expectClearOfTheFigures(const engine::Node& screen, const ViewPanel* over, const std::string& when,
                               const std::string& picture) {
    int frames = 0;
    int shownFor = 0;
    for (; frames < 600; ++frames) {
      const std::vector<engine::Rect> shown = messages();
      if (shown.empty() && (shownFor > 0 || frames > kLatest)) break;  // a bubble starts on a later frame
      if (!shown.empty() && ++shownFor == kPictured) shot(picture);
      for (const engine::Rect& message : shown) {
        for (const engine::Rect& figure : figures(screen, over)) {
          ASSERT_FALSE(meets(message, figure, 0)) << when << ": at frame " << frames << " a message lies over a figure";
        }
      }
      step();
    }
    EXPECT_GT(shownFor, 0) << when << ": no message showed";
  }

  /// The window point of the message: where the bubbles start to rise from.
  static engine::Vec2 underTheMessage() { return messagePoint() - engine::Vec2{0, 70}; }

  bool openTheTown() {
    auto* town = dynamic_cast<HomeScene*>(views().getRunningScene());
    if (!town) return false;
    // The player's own walks up to where the messages show, as far as the town's ground goes.
    wait(2);
    Stage::tap(underTheMessage());
    wait(6);
    return true;
  }

  RichPanel* theBoard() { return dynamic_cast<RichPanel*>(views().getPanel(PanelType::Rich)); }

  bool openTheBoard() {
    open(PanelType::Rich);
    if (!waitUntil([] { return diceTurnIsBack(); })) return false;
    // The walker stands on the cell nearest to where the messages show.
    const engine::Node* map = theBoard()->getWalker()->getParent();
    uint32_t nearest = 0;
    float least = 1e9f;
    for (const RichInfo::Slot& slot : diceBoard().getSlotList()) {
      const float off =
          map->convertToWorldSpace(diceBoard().getPositionWithTileID(slot.slotId)).distance(underTheMessage());
      if (off < least) {
        least = off;
        nearest = slot.slotId;
      }
    }
    tap("btn_back");
    if (!waitUntil([this] { return !theBoard(); })) return false;
    const uint32_t floor = diceBoard().getMapID();
    server().edit(kVeteran, [=](test::SavedPlayer& saved) {
      auto& trail = *saved.mutable_dice_board();
      trail.set_floor(floor);
      trail.set_slot(nearest);
      trail.set_state(msg::rich::eRichState_Throw);
      trail.set_waiting(0);
    });
    open(PanelType::Rich);
    return waitUntil([] { return diceTurnIsBack(); }) && theBoard()->getWalker()->getCurrentSlot() == nearest;
  }

  bool openTheSea() {
    open(PanelType::Escort);
    if (!waitForPanel(PanelType::Escort)) return false;
    waitForAnswers();
    settle();
    tap("btn_rob");
    if (!waitForPanel(PanelType::EscortDetect)) return false;
    waitForAnswers();
    settle();
    tap("btn_detect");
    waitForAnswers();
    settle();
    return true;
  }

  /// A toast and a reward's bubble, one after the other, raised over a popup that stands and as it closes.
  void raiseEachMessageOver(const engine::Node& screen, const std::string& name) {
    const std::pair<const char*, std::function<void()>> raised[] = {
        {"toast", [] { ToastView::Toast("Not enough gold."); }},
        {"bubble",
         [] {
           BubbleView::bubble(BubbleInfo::Type::Property, static_cast<uint32_t>(PropertyTypeEnum::GameCoin), 4000, 0);
         }},
    };
    for (const auto& [kind, raise] : raised) {
      RulePanel::open(0);
      ViewPanel* popup = views().getTopPanel();
      ASSERT_TRUE(dynamic_cast<RulePanel*>(popup));
      settle();
      raise();
      ASSERT_NO_FATAL_FAILURE(expectClearOfTheFigures(screen, popup, std::string(kind) + " over the popup",
                                                      "messages/" + name + "_" + kind + "_over_popup"));
      popup->hide();
      raise();
      ASSERT_NO_FATAL_FAILURE(expectClearOfTheFigures(screen, nullptr, std::string(kind) + " as the popup closes",
                                                      "messages/" + name + "_" + kind + "_popup_closing"));
      settle();
    }
  }
};

TEST_P(PassingMessages, KeepClearOfTheTownsCharacters) {
  enterAs();
  ASSERT_TRUE(openTheTown()) << describe();
  const engine::Node* town = engine::director().getRunningScene();
  ASSERT_FALSE(figures(*town).empty());
  raiseEachMessageOver(*town, "town");
}

TEST_P(PassingMessages, KeepClearOfTheDiceBoardsWalker) {
  enterAs();
  ASSERT_TRUE(openTheBoard()) << describe();
  ASSERT_FALSE(figures(*theBoard()).empty());
  raiseEachMessageOver(*theBoard(), "board");
}

TEST_P(PassingMessages, KeepClearOfTheShipsAtSea) {
  enterAs();
  ASSERT_TRUE(openTheSea()) << describe();
  const engine::Node* sea = views().getPanel(PanelType::EscortDetect);
  ASSERT_TRUE(sea);
  ASSERT_FALSE(figures(*sea).empty());
  raiseEachMessageOver(*sea, "sea");
}

INSTANTIATE_TEST_SUITE_P(Shapes, PassingMessages,
                         testing::Values(engine::Size{1536, 2048}, engine::Size{1080, 1920}, engine::Size{2400, 1080}),
                         [](const testing::TestParamInfo<engine::Size>& shape) {
                           return std::to_string(static_cast<int>(shape.param.width)) + "x" +
                                  std::to_string(static_cast<int>(shape.param.height));
                         });

}  // namespace
}  // namespace velmora
