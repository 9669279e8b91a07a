// A new account's first hour, played by touches only: from a clean install through the opening battle, the role's
// name and the newcomer guides to the end of the first chapter. The server grants nothing on the way.
#include <set>
#include <string>
#include <utility>

#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/hud/AvatarFrame.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/story/chapter/ChapterCompleteTips.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "engine/core/Services.h"
#include "tests/journeys/entry/EntryJourney.h"

namespace velmora {
namespace {

constexpr const char* kNewcomer = "nova";
constexpr uint32_t kFirstChapter = 1;

class FirstHour : public EntryJourney {
 protected:
  /// The overlay, while a step is on screen.
  NewbieLayer* guideStep() {
    for (NewbieLayer* layer : findEvery<NewbieLayer>()) {
      if (layer->isActive() && layer->getRow()) return layer;
    }
    return nullptr;
  }

  bool dialogueShows() {
    const auto dialogues = findEvery<DialogueLayer>();
    return !dialogues.empty() && isShown(dialogues.front());
  }

  BattleScene* battle() { return dynamic_cast<BattleScene*>(views().getRunningScene()); }

  Vec2 windowCentre() const {
    const Size window = engine::director().getWinSize();
    return {window.width / 2, window.height / 2};
  }

  bool chapterWon() { return rules::contains(server().player(kNewcomer).story().completed_chapters(), kFirstChapter); }

  /// Follows the step on screen as a player would: a tap on what its hole shows, or anywhere when it asks for a tap.
  /// The step of the drag lets every touch through, and the cards are drawn by a drag.
  void followStep(NewbieLayer& layer) {
    const int row = layer.getRow()->getId();
    if (rowsSeen_.insert(row).second) {
      shot("firsthour/guide_" + std::to_string(row));
      explores_ = 0;
    }
    const engine::Rect hole = layer.getFocusRect();
    if (layer.getRow()->getMask() == 0) {
      if (isOpen(PanelType::Gacha)) {
        wait(0.6f);
        const Vec2 cards = centreOf(*views().getPanel(PanelType::Gacha)) - Vec2(0, 80);
        drag(cards, cards + Vec2(0, 160));
      }
      return;
    }
    Stage::tap(hole.size.width > 0 ? Vec2{hole.getMidX(), hole.getMidY()} : windowCentre());
  }

  /// A battle by hand: each hero's skill as soon as it is ready, at the fastest speed the battle offers.
  void fightByHand() {
    if (shows("btnSpeed1")) tap("btnSpeed1");
    for (AvatarFrame* frame : findEvery<AvatarFrame>()) {
      if (frame->getStatus() == AvatarFrame::Status::Ready && isShown(frame)) {
        tap(frame);
        return;
      }
    }
  }

  /// Plays on from the town until the first chapter is won. False, with the place described, when the road stops.
  bool playThroughTheGuides(float seconds) {
    float idle = 0;
    for (float played = 0; played < seconds; played += kStep) {
      if (dialogueShows()) {
        Stage::tap(windowCentre());
        idle = 0;
      } else if (NewbieLayer* layer = guideStep(); layer && (layer->getRow()->getMask() != 0 || !battle())) {
        followStep(*layer);
        idle = 0;
      } else if (battle() && BattleMgr::getInstance() && !BattleMgr::getInstance()->isDecided()) {
        if (layer) followStep(*layer);
        fightByHand();
        idle = 0;
      } else if (const auto tips = findEvery<ChapterCompleteTips>();
                 !tips.empty() && isShown(tips.front()) && !guideStep() && !std::exchange(tipsClosed_, true)) {
        wait(1);
        shot("firsthour/chapter_complete");
        Stage::tap(windowCentre());  // every touch is beside it, and closes it
        idle = 0;
      } else if (isOpen(PanelType::AccountUpgrade)) {
        wait(2);
        if (guideStep()) continue;  // the level-up's own guide, shown as the panel came up
        if (levelUps_++ == 0) shot("firsthour/level_up");
        Stage::tap(Vec2{20, 20});  // beside it, which closes it
        idle = 0;
      } else if (battle() && shows("btnQuit")) {
        wait(2);
        if (isOpen(PanelType::AccountUpgrade)) continue;
        shot("firsthour/won_" + std::to_string(++battlesWon_));
        tap("btnQuit");
        idle = 0;
      } else if (!battle() && shows("btn_ok")) {
        // A reward's popup, when no guide says more.
        wait(1);
        shot("firsthour/popup_" + std::to_string(++popups_));
        tap("btn_ok");
        idle = 0;
      } else if (isOpen(PanelType::Level) && views().getTopPanel() == views().getPanel(PanelType::Level) &&
                 (idle += kStep) > 6) {
        // A level that a guide led to and left to the player, as the hidden cache's does: a player fights it.
        tap("btn_fight");
        idle = 0;
      } else if (views().getRuningSceneType() == SceneType::Story && !views().getTopPanel() && (idle += kStep) > 6) {
        // Between guides that start in the town a player goes back there; a touch on what still lies over the button
        // does nothing, and is tried again.
        if (const engine::Node* back = find("btn_back")) Stage::tap(centreOf(*back));
        idle = 0;
      } else if (views().getRuningSceneType() == SceneType::Home && (idle += kStep) > 6 && explores_ < 3) {
        // Guides that start on the chapter's map are found there.
        ++explores_;
        tap("btn_explore");
        idle = 0;
      } else if ((idle += kStep) > kPatience) {
        // The town, with no guide left to start.
        if (chapterWon() && views().getRuningSceneType() == SceneType::Home) return true;
        ADD_FAILURE() << "nothing leads on; guides seen " << testing::PrintToString(rowsSeen_) << "; " << describe();
        shot("firsthour/stuck");
        return false;
      }
      wait(kStep);
    }
    ADD_FAILURE() << "the chapter was not won in time; " << describe();
    return false;
  }

  static constexpr float kStep = 0.25f;
  static constexpr float kPatience = 20;
  std::set<int> rowsSeen_;
  int battlesWon_ = 0;
  int levelUps_ = 0;
  int popups_ = 0;
  bool tipsClosed_ = false;
  int explores_ = 0;
};

TEST_F(FirstHour, FromACleanInstallToTheEndOfTheFirstChapter) {
  startFromInstall(kNewcomer);
  waitThroughLoading();
  waitForScene(SceneType::Login);
  agreeToTerms();
  waitForLogin();
  shot("firsthour/login");
  tap("btnLogin");
  playTutorial("firsthour/tutorial");
  shot("firsthour/create_role");
  tap("btnRandom");
  tap("btnCreate");
  waitUntilPlaying();
  shot("firsthour/town");

  ASSERT_TRUE(playThroughTheGuides(3600));
  shot("firsthour/chapter_won");
  EXPECT_EQ(server().countRequests(eMessageRole_EnterGame_C), 1);
  // The guides of the first chapter, by their first steps, in the order of play, up to the farewell in the town. The
  // next chapter's does not come: the boss's win turns the map to the second chapter.
  for (const int guide : {10101, 10201, 10301, 10401, 10501, 10601, 10701, 11301, 11101, 11201,
                          10901, 11001, 11501, 11601, 12101, 11401, 11701, 11801, 11901, 12001})
    EXPECT_TRUE(rowsSeen_.contains(guide)) << guide;
}

}  // namespace
}  // namespace velmora
