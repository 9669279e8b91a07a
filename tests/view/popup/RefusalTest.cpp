// A refused request says why on the screen that sent it, where no screen beneath shows it instead.
#include <functional>

#include "Classes/config/CfgMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/minigame/rich/RichPanel.h"
#include "Classes/view/modes/teamwar/TeamwarMain.h"
#include "Classes/view/modes/teamwar/TeamwarPlayerInfoPanel.h"
#include "Classes/view/shop/pay/PayPanel.h"
#include "rich.pb.h"
#include "role.pb.h"
#include "social.pb.h"
#include "team.pb.h"
#include "tests/view/popup/PopupTest.h"

namespace velmora {
namespace {

using Refusals = PopupTest;

// The cases share one game, so each screen must be gone again before the next one opens.
TEST_F(Refusals, SayWhyOnEveryScreenThatWouldOtherwiseGoQuiet) {
  struct Case {
    const char* screen;
    std::function<engine::Node*()> open;
    MsgID request;
    int code;
  };
  const std::vector<Case> cases = {
      {"the team's page, for a hero that has left the formation", [] { return TeamwarMain::create(); },
       eMessageTeam_ChooseHero_C, msg::team::eErrorcodeTeam_ChooseHeroNotIn},
      {"a member's popup, for a friend list that is full", [] { return TeamwarPlayerInfoPanel::create(42); },
       eMessageSocial_SendInvitation_CS, msg::social::eErrorcodeSocial_FriendCountLimits},
      {"the dice board, for a jump that is not allowed", [] { return RichPanel::create(); }, eMessageRich_JumpFloor_C,
       msg::rich::eErrorcodeRich_JumpCanNot},
      {"the VIP gifts, whose list cannot come", [] { return PayPanel::create(PayPanel::kVipLevels); },
       eMessageRole_GetVipLVRewardInfo_C, msg::role::eErrorcodeRole_VipConfigError},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.screen);
    // The handle keeps the screen alive for the whole pass, even after it has left its parent.
    const engine::Handle<engine::Node> screen = refused.open();
    ASSERT_TRUE(screen);
    auto* panel = dynamic_cast<ViewPanel*>(screen.get());
    // A panel has to go through the view manager, while a plain node is hung straight into the
    // scene. The clean-up below makes the same distinction.
    if (panel) {
      game_.views().showPanel(panel);
    } else {
      game_.scene().addChild(screen.get());
    }
    settle();
    // Counted only once the screen has settled, so a toast raised by opening it cannot pass for
    // the answer.
    const unsigned toasts = ToastView::lastShown().count;
    // No request is sent: the refusal is dispatched as a finished reply, and the open screen has
    // to be listening for it.
    engine::eventDispatcher().dispatchCustomEvent(kSocketCommEvent, CommData::create(refused.request, refused.code));
    EXPECT_EQ(ToastView::lastShown().count, toasts + 1);
    EXPECT_EQ(ToastView::lastShown().text, CfgMgr::getInstance()->getErrorcodeDesc(refused.code));
    // Without this, a code that has no description would pass the comparison above with two empty
    // texts.
    EXPECT_FALSE(ToastView::lastShown().text.empty());
    // A panel may already have closed itself on the refusal.
    if (panel && panel->isRunning()) panel->hide();
    if (!panel) screen->removeFromParent();
    game_.wait(2);
  }
}

}  // namespace
}  // namespace velmora
