/*
 * Plays the battle by polling: on each pass the code looks at what is on screen, notes it, and
 * either taps an open dialogue or follows a guide, until the role creation runs. Dialogues are
 * recognised by the text on their label and guides by their row, each looked up in a small table.
 * Before either is tapped away, the battle's counters are compared across a pause to see that it
 * stood still. The notes only accumulate, so one object serves one battle.
 */
#include "tests/journeys/battle/TutorialPlay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/BattleUI.h"
#include "Classes/battle/sim/BattleDS.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "engine/core/Services.h"
#include "lumo/util/StringUtil.h"
#include "tests/support/Covers.h"

namespace velmora {
namespace {

/// The tutorial's dialogues, each by its first row, and what the pictures of them are called.
struct Chain {
  // Doubles as the id of the whole dialogue in the notes.
  uint32_t firstRow;
  const char* moment;
};
constexpr Chain kChains[] = {{5010101, "opening"},
                             {5010201, "boss_attack"},
                             {5010301, "kael_attack"},
                             {5010401, "ember_attack"},
                             {5010501, "closing"}};

/// The portrait that each guide points at: the heroes at positions 2 and 3.
struct Lesson {
  int guideRow;
  uint32_t roleId;
};
// The ids are built from side and position, the same key by which the battle's UI finds a
// portrait.
constexpr Lesson kLessons[] = {{10000, BattleDS::createRoleId(BattleSide::Own, 2)},
                               {10001, BattleDS::createRoleId(BattleSide::Own, 3)}};

// Seconds to watch a held battle. Each new dialogue and each guide lengthens the run by this much.
constexpr float kHoldWatch = 1.5F;

// The config spells a line break as a backslash and an n; it becomes a real one here so that the
// text can equal the label's. A missing row gives an empty string.
std::string rowText(uint32_t rowId) {
  const DialogueCfg* row = cfgRow<DialogueCfg>(static_cast<int>(rowId));
  if (!row) return {};
  std::string text = row->getDialogue();
  lumo::StringUtil::replace(&text, "\\n", "\n");
  return text;
}

/// The chain whose first row that text belongs to, or 0 for a later row.
uint32_t chainOpenedBy(const std::string& text) {
  for (const Chain& chain : kChains) {
    if (rowText(chain.firstRow) == text) return chain.firstRow;
  }
  return 0;
}

const char* momentOf(uint32_t chain) {
  // The projection compares `chain` with each entry's firstRow; an id outside the table gets a
  // general name.
  const auto* found = std::ranges::find(kChains, chain, &Chain::firstRow);
  return found == std::end(kChains) ? "dialogue" : found->moment;
}

/// Spells waiting to be cast, and cast.
size_t spellsOf(const BattleMgr& battle) {
  // Queued spells and those already in orders are added up, so a cast shows as a rise wherever the
  // spell lands: 1 queued and orders of 2 and 1 give 4.
  size_t count = battle.getSpQueue().size();
  for (const auto& [index, spells] : battle.getOrders()) count += spells.size();
  return count;
}

BattleScene* battleScene() { return dynamic_cast<BattleScene*>(ViewMgr::getInstance()->getRunningScene()); }

}  // namespace

bool TutorialPlay::playToRoleCreation(float seconds) {
  return game_.waitUntil(
      [this] {
        // Tested first, so that nothing below looks for a battle once the role creation has taken
        // over.
        if (ViewMgr::getInstance()->getRuningSceneType() == SceneType::CreateRole) return true;
        if (const engine::Node* scene = engine::director().getRunningScene()) {
          // Once true it stays true, and the short circuit spares the scan on later passes.
          numbersCut_ = numbersCut_ || test::aNumberIsCut(*scene);
        }
        if (!sawField_ && battleScene() && battleScene()->getUI()) {
          sawField_ = true;
          shot("field");
        }
        if (!sawFilm_ && game_.shows("filmMask")) {
          sawFilm_ = true;
          game_.wait(0.2F);
          shot("film_end");
        }
        // A dialogue goes before a guide: guides are looked for only on passes with no dialogue
        // open.
        if (DialogueMgr::getInstance()->isDialogue()) {
          readDialogue();
        } else {
          followGuide();
        }
        return false;
      },
      seconds);
}

void TutorialPlay::readDialogue() {
  const std::vector<DialogueLayer*> layers = game_.findEvery<DialogueLayer>();
  if (layers.empty()) return;
  DialogueLayer* layer = layers.front();
  if (layer->isPlaying()) return;  // a tap would only hurry the entrance on

  // Later rows give 0 and are just tapped on.
  if (const uint32_t chain = chainOpenedBy(layer->getDialogueLabel()->getText())) {
    // The same first row may still show on the next pass, so it is noted only if it differs from
    // the last one: 5010101 seen twice running is one entry.
    if (dialogues_.empty() || dialogues_.back() != chain) {
      dialogues_.push_back(chain);
      if (BattleMgr::getInstance()) watchHold();
      shot(momentOf(chain));
    }
  }
  game_.tap(windowPoint(0.5F, 0.6F));
}

void TutorialPlay::followGuide() {
  const std::vector<NewbieLayer*> overlays = game_.findEvery<NewbieLayer>();
  // No guide is up on most passes, which is no failure; the next pass looks again.
  if (overlays.empty() || !overlays.front()->isActive() || !overlays.front()->getRow()) return;
  const int row = static_cast<int>(overlays.front()->getRow()->getId());
  const auto* lesson = std::ranges::find(kLessons, row, &Lesson::guideRow);
  BattleScene* scene = battleScene();
  if (lesson == std::end(kLessons) || !scene || !scene->getUI()) {
    // The row stays out of guides_, and a guide that remains up fails again on the next pass,
    // after the pause.
    ADD_FAILURE() << "a guide that the battle does not know: " << row;
    return game_.wait(1);
  }

  // Noted before the tap, so that a guide whose spell is not cast still counts.
  guides_.push_back(row);
  game_.wait(0.5F);  // the shade fades in
  watchHold();
  shot(guides_.size() == 1 ? "guide" : "guide" + std::to_string(guides_.size()));

  AvatarFrame* frame = scene->getUI()->findAvatarFrameById(lesson->roleId);
  EXPECT_TRUE(frame && frame->getStatus() == AvatarFrame::Status::Ready) << "the guide points at a spell not ready";
  if (!frame) return;
  const engine::Rect hole = overlays.front()->getFocusRect();
  // The tap below goes to the portrait itself, so only this check ties the circle the player sees
  // to it: their centres must lie less than 4 apart.
  EXPECT_LT(game_.centreOf(*frame).distance({hole.getMidX(), hole.getMidY()}), 4)
      << "the guide's circle lies off the portrait of row " << row;
  // Counted right before the tap, after all the waiting, so that a rise can be put down to the
  // tap.
  const size_t spells = spellsOf(*BattleMgr::getInstance());
  game_.tap(frame);
  game_.step();
  // A good tap does three things within one step: the overlay goes, the battle runs again, and the
  // spell count rises.
  if (game_.findEvery<NewbieLayer>().empty() && BattleMgr::getInstance()->isRunning() &&
      spellsOf(*BattleMgr::getInstance()) > spells) {
    ++casts_;
  } else {
    ADD_FAILURE() << "the tap on the glowing portrait did not cast its spell";
  }
}

void TutorialPlay::watchHold() {
  const BattleMgr* battle = BattleMgr::getInstance();
  if (!battle) return;
  const uint32_t actions = battle->getActionIndex();
  const size_t records = battle->getDS()->getDisplayQueue().size();
  game_.wait(kHoldWatch);
  // Fetched anew, since the battle may have ended during the wait and the old pointer with it. A
  // battle that is gone counts as not held, as does one that runs, or whose action index went
  // from, say, 12 to 13.
  battle = BattleMgr::getInstance();
  if (!battle || battle->isRunning() || battle->getActionIndex() != actions ||
      battle->getDS()->getDisplayQueue().size() != records) {
    heldStill_ = false;
  }
}

void TutorialPlay::shot(const std::string& moment) {
  if (!shots_.empty()) game_.shot(shots_ + "_" + moment);
}

}  // namespace velmora
