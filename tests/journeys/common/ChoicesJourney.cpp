// A choice that the player makes once, a box of the dice board's row, the escort's chest or the quiz's answer: from
// the tap that sends it the panel takes no further tap, after its answer too, however late the tap comes; a refusal
// gives the choice back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/minigame/RichInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/minigame/rich/RichEvents.h"
#include "activity.pb.h"
#include "escort.pb.h"
#include "rich.pb.h"
#include "tests/journeys/minigame/DiceTurn.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

/// The request guard lets a second paid request through this long after the first went out.
constexpr float kAfterTheGuard = 0.6f;

struct Choice {
  const char* panel;
  /// Brings the panel up with its choice open.
  std::function<void(test::Journey&)> open;
  /// Makes the choice, the nth time it is tried.
  std::function<void(test::Journey&, int)> choose;
  MsgID request;
  uint32_t refusal;
};

void standOnTheBoard(test::Journey& game, uint32_t slot) {
  game.server().edit(test::Journey::kVeteran, [slot](test::SavedPlayer& saved) {
    auto& trail = *saved.mutable_dice_board();
    trail.set_floor(1);
    trail.set_slot(slot);
    trail.set_state(msg::rich::eRichState_Throw);
    trail.set_waiting(0);
    trail.clear_cleared();
    trail.clear_rolled();
  });
}

void openTheBoard(test::Journey& game) {
  game.open(PanelType::Rich);
  game.waitForAnswers();
  ASSERT_TRUE(game.waitUntil([] { return diceTurnIsBack(); })) << game.describe();
}

/// The veteran throws a controlled one onto the first drop of the first floor, and the row of boxes shows.
void comeToTheBoxes(test::Journey& game) {
  game.server().createRole(test::Journey::kVeteran);
  standOnTheBoard(game, 1);
  game.enterAs();
  ASSERT_NO_FATAL_FAILURE(openTheBoard(game));
  uint32_t drop = 0;
  for (const RichInfo::Slot& slot : diceBoard().getSlotList()) {
    if (!drop && slot.slotId >= 2 && slot.eventCfg && slot.eventCfg->getEventtype() == kDropKind) drop = slot.slotId;
  }
  ASSERT_NE(drop, 0u);
  game.tap("btn_back");
  ASSERT_TRUE(game.waitUntil([&game] { return !game.isOpen(PanelType::Rich); }));
  standOnTheBoard(game, drop - 1);
  ASSERT_NO_FATAL_FAILURE(openTheBoard(game));
  game.tap("btn_cheat_dice");
  ASSERT_TRUE(game.waitFor("btn_ok"));
  game.settle();
  game.tap("btn_ok");  // the first face is chosen as it opens
  game.wait(0.5f);
  if (game.shows("btn_positive")) game.tap("btn_positive");
  ASSERT_TRUE(game.waitUntil(
      [&game] {
        if (game.shows("prize_box_2")) return true;
        if (DialogueMgr::getInstance()->isDialogue()) game.tap(windowPoint(0.5f, 0.5f));
        return false;
      },
      15))
      << game.describe();
  game.settle();
}

/// An arrived cargo waits for its chest to be opened.
void comeToTheChest(test::Journey& game) {
  game.enterAs();
  game.server().edit(test::Journey::kVeteran, [&game](test::SavedPlayer& role) {
    auto& cargo = *role.mutable_escort();
    cargo.set_quality(3);
    cargo.set_status(1);
    cargo.set_level(60);
    cargo.set_voyage(1);
    cargo.set_start(game.server().clock() - int64_t{rules::escortMinutes(3)} * 60 - 5);
  });
  game.open(PanelType::Escort);
  game.waitForAnswers();
  ASSERT_TRUE(game.waitFor("open_box")) << game.describe();
  game.settle();
}

void comeToTheQuiz(test::Journey& game) {
  game.enterAs();
  game.open(PanelType::Answer);
  ASSERT_TRUE(game.waitFor("btn_commit")) << game.describe();
  game.settle();
}

const Choice kChoices[] = {
    {"boxes", comeToTheBoxes, [](test::Journey& game, int nth) { game.tap(formatText("prize_box_%d", nth % 3)); },
     eMessageRich_OpenBox_C, msg::rich::eErrorcodeRich_BagSpaceFull},
    {"chest", comeToTheChest, [](test::Journey& game, int) { game.tap("open_box"); }, eMessageEscort_GetReward_C,
     msg::escort::eErrorcodeEscort_BagNotEnough},
    {"quiz", comeToTheQuiz,
     [](test::Journey& game, int nth) {
       game.tap(formatText("button_%d", nth % 4 + 1));
       game.tap("btn_commit");
     },
     eMessageActivity_AnswerActivity_C, msg::activity::eErrorcodeActivity_AnswerInvalidID},
};

class ChoicesJourney : public testing::TestWithParam<Choice>, protected test::Journey {};

TEST_P(ChoicesJourney, AnAnsweredChoiceTakesNoFurtherTapAndARefusedOneIsOpenAgain) {
  const Choice& choice = GetParam();
  ASSERT_NO_FATAL_FAILURE(choice.open(*this));

  // Refused: the panel says why, and the choice may be made again.
  server().refuseNext(choice.request, choice.refusal);
  choice.choose(*this, 0);
  waitForAnswers();
  EXPECT_EQ(ToastView::lastShown().text, CfgMgr::getInstance()->getErrorcodeDesc(static_cast<int>(choice.refusal)));
  wait(kAfterTheGuard);
  choice.choose(*this, 1);
  waitForAnswers();
  ASSERT_EQ(server().countRequests(choice.request), 2) << "the refused choice is open again";

  // Answered: taps after the request guard's moment, and after the other boxes have opened, send nothing.
  wait(kAfterTheGuard);
  choice.choose(*this, 2);
  wait(kAfterTheGuard);
  choice.choose(*this, 3);
  waitForAnswers();
  EXPECT_EQ(server().countRequests(choice.request), 2) << "one answered choice, and no other";
}

INSTANTIATE_TEST_SUITE_P(Panels, ChoicesJourney, testing::ValuesIn(kChoices),
                         [](const testing::TestParamInfo<Choice>& info) { return std::string(info.param.panel); });

}  // namespace
}  // namespace velmora
