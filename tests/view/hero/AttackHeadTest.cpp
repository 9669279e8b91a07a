/*
 * Places attack-order heads on the running scene and presses them, to check which frame, arrow or
 * icon each one has and how long the card they share lives. The card is reached through a static
 * getter, so the heads of one test affect each other: a press brings it up, a release hides it,
 * and removing the last head that showed it destroys it.
 */
#include <gtest/gtest.h>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/view/hero/order/AttackHead.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "tests/support/Game.h"

namespace velmora {
namespace {

/// Heads of the attack order on a bare scene of the running game.
class AttackHeads : public testing::Test {
 protected:
  AttackHeads() { game_.launchBare(); }

  // The running scene owns the head after this, so the returned pointer is good only until the
  // head is removed from it.
  AttackHead* place(uint32_t heroId, bool first, float x) {
    AttackHead* head = AttackHead::create(heroId, first);
    head->ignoreAnchorPointForPosition(false);
    head->setPosition(x, 200);
    engine::director().getRunningScene()->addChild(head);
    return head;
  }

  test::Game game_;
};

TEST_F(AttackHeads, TheFirstHeadHasItsFrameTheOthersAnArrowAndAHeldHeroShowsItsCard) {
  AttackHead* first = place(10001, true, 300);
  AttackHead* second = place(10002, false, 370);
  AttackHead* empty = place(0, false, 440);
  game_.wait(0.1f);
  EXPECT_TRUE(game_.find("frame_start", first));
  EXPECT_FALSE(game_.find("arrow1", first));
  EXPECT_TRUE(game_.find("arrow1", second));
  EXPECT_TRUE(game_.find("empty", empty));
  EXPECT_TRUE(game_.find("arrow2", empty));
  EXPECT_FALSE(game_.find("head_icon", empty));

  // An empty slot has nothing to tell.
  game_.press(game_.centreOf(*empty));
  // This is the same wait that brings up the card of a held hero below, so a null here means the
  // empty slot made none.
  game_.wait(0.2f);
  EXPECT_EQ(AttackHead::getSharedTips(), nullptr);
  game_.release();

  game_.press(game_.centreOf(*second));
  game_.wait(0.2f);
  ASSERT_NE(AttackHead::getSharedTips(), nullptr);
  EXPECT_EQ(game_.text("label_name"), cfgRow<RoleCfg>(10002)->getName());
  EXPECT_EQ(game_.text("sp_desc"), second->getSpText());
  EXPECT_FALSE(second->getSpText().empty());
  game_.shot("hero/attack_heads");
  game_.release();
  game_.wait(0.2f);
  EXPECT_FALSE(game_.shows("sp_desc"));

  // The card stays while any head that showed it does, and goes with the last, also while it is up.
  game_.press(game_.centreOf(*first));
  // Both heads have shown the card by now. Removing the second must leave it up, and removing the
  // first, while the press is still held, must take it away.
  game_.wait(0.2f);
  second->removeFromParent();
  game_.wait(0.1f);
  EXPECT_NE(AttackHead::getSharedTips(), nullptr);
  EXPECT_TRUE(game_.shows("sp_desc"));
  first->removeFromParent();
  game_.wait(0.1f);
  EXPECT_EQ(AttackHead::getSharedTips(), nullptr);
  EXPECT_FALSE(game_.shows("sp_desc"));
  game_.release();
}

TEST_F(AttackHeads, TheExplanationOpensAndCloses) {
  AttackShow* popup = AttackShow::create();
  ASSERT_NE(popup, nullptr);
  popup->show();
  game_.wait(0.5f);
  game_.shot("hero/attack_show");
  game_.tap("btn_close");
  game_.wait(0.5f);
  EXPECT_FALSE(game_.shows("btn_close"));
}

}  // namespace
}  // namespace velmora
