// A hero against a monster on the battle display test: movements, skills with every outcome, buffs and effects.
#include <gtest/gtest.h>

#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/battle/display/BattleDO.h"
#include "Classes/view/devscenes/BattleDisplayTest.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "tests/journeys/devscenes/DevSceneJourney.h"

namespace velmora {
namespace {

constexpr const char* kHero = "10001";      // three blows to its spell
constexpr const char* kMonster = "401005";  // a bog frog of level 5

class BattleDisplayJourney : public DevSceneJourney {
 protected:
  using DevSceneJourney::DevSceneJourney;

  BattleDisplayTest* openWithRoles() {
    auto* scene = openDevScene<BattleDisplayTest>("BattleDisplayTest");
    if (!scene) return nullptr;
    fill("txtLeftId", kHero);
    fill("txtLeftType", "0");
    fill("txtRightId", kMonster);
    fill("txtRightType", "1");
    tap("btnLoad");
    EXPECT_TRUE(waitFor("lv2")) << describe();
    wait(2);
    return scene;
  }
  /// Skill n, with the settings typed in, and the whole attack played.
  void attackWith(int skill, const char* hit, const char* die, const char* pursue, const char* ends) {
    tap("btnAttack" + std::to_string(skill));
    ASSERT_TRUE(shows("boxSet"));
    fill("txtHit", hit);
    fill("txtDie", die);
    fill("txtPursue", pursue);
    fill("txtAutoDone", ends);
  }
  void go(float seconds = 4) {
    tap("btnAttackGo");
    wait(seconds);
  }
  static BattleDisplayState& state() { return battleDisplayState(); }
};

TEST_F(BattleDisplayJourney, MissingRolesAreToldAndNothingLoads) {
  openDevScene<BattleDisplayTest>("BattleDisplayTest");
  tap("btnLoad");
  EXPECT_TRUE(showsText("Please complete all of the textfields!"));
  fill("txtLeftId", "99");
  fill("txtRightId", kMonster);
  tap("btnLoad");
  EXPECT_TRUE(showsText("Left Hero do not exsit!"));
  fill("txtLeftType", "1");
  tap("btnLoad");
  EXPECT_TRUE(showsText("Left Monster do not exsit!"));
  wait(1.5f);
  EXPECT_TRUE(shows("boxInit"));
  EXPECT_FALSE(shows("lv2"));
  shot("devscenes/battle_display_roles");

  // A monster on the left has its kind's attack and special skill, and no third.
  fill("txtLeftId", kMonster);
  fill("txtRightType", "1");
  tap("btnLoad");
  ASSERT_TRUE(waitFor("lv3"));
  EXPECT_EQ(battleDisplayState().skillList.size(), 2u);
  tap("btnAttack3");
  EXPECT_TRUE(showsText("there is no skill:3 !"));
  tap("btnAttack2");
  EXPECT_TRUE(shows("boxSet"));
}

TEST_F(BattleDisplayJourney, AHeroPlaysItsSkillsAgainstAMonsterWithEveryOutcome) {
  BattleDisplayTest* scene = openWithRoles();
  ASSERT_TRUE(scene);
  EXPECT_FALSE(shows("boxInit"));
  EXPECT_TRUE(shows("lv3"));
  BattleDO* left = scene->getLeft();
  BattleDO* right = scene->getRight();
  ASSERT_TRUE(left && right);
  ASSERT_GE(state().skillList.size(), 2u);

  for (const char* movement : {"btnStandby", "btnNormalAtk", "btnSpAtk", "btnJump1", "btnLying2", "btnRetreat1"}) {
    tap(movement);
    wait(0.5f);
  }
  tap("btnRecoverLeft");

  // A miss: the monster only dodges.
  attackWith(1, "0", "0", "0", "0");
  go();
  EXPECT_EQ(state().rightPursue, 0);
  EXPECT_GT(state().atkIdx, 0);

  // A blow that floats the monster, and a state that lasts.
  attackWith(1, "1", "0", "1", "1");
  go();
  EXPECT_EQ(state().rightPursue, 1);

  // The next attack leaps: slow motion, and the monster drops from the air while the blows land.
  attackWith(1, "1", "0", "0", "0");
  tap("btnAttackGo");
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1.0f);
  wait(0.3f);
  left->handlerAvatarFrameEvent(nullptr, "preAtkJump", 0, 0);
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 0.2f);
  wait(4);
  shot("devscenes/battle_display_pursue");
  wait(4);
  EXPECT_EQ(state().rightPursue, 0);
  wait(4);

  // A buff comes and goes; a heal, sp and both effects.
  tap("btnRecoverRight");
  tap("btnRecoverLeft");
  fill("txtBuffId", "1");
  tap("btnAddBuff");
  wait(0.5f);
  EXPECT_EQ(right->getShownBuffs().size(), 1u);
  tap("btnCure");
  tap("btnGetSp");
  tap("btnShowGuardCircle");
  tap("btnShowAngryReady");
  wait(0.5f);
  EXPECT_TRUE(left->isAngryOn());
  shot("devscenes/battle_display_effects");
  tap("btnRemoveBuff");
  tap("btnHideGuardCircle");
  tap("btnHideAngryReady");
  wait(0.5f);
  EXPECT_TRUE(right->getShownBuffs().empty());
  EXPECT_FALSE(left->isAngryOn());

  // The spell of three blows, the last of which kills: the monster falls and leaves the field.
  tap("btnRecoverRight");
  attackWith(2, "1", "1", "0", "0");
  go(8);
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1.0f);
  EXPECT_EQ(state().atkIdx, 3);
  EXPECT_TRUE(waitUntil([scene] { return scene->getRight() == nullptr; }));

  tap("btnAttack1");
  tap("btnClose");
  EXPECT_FALSE(shows("boxSet"));
}

TEST_F(BattleDisplayJourney, SlowMotionEndsWithTheScene) {
  BattleDisplayTest* scene = openWithRoles();
  ASSERT_TRUE(scene);
  attackWith(1, "1", "0", "1", "1");
  go();
  ASSERT_EQ(state().rightPursue, 1);
  attackWith(1, "1", "0", "0", "0");
  tap("btnAttackGo");
  wait(0.3f);
  scene->getLeft()->handlerAvatarFrameEvent(nullptr, "preAtkJump", 0, 0);
  ASSERT_FLOAT_EQ(engine::director().getTimeScale(), 0.2f);
  openScene("RegexTest");
  step();
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1.0f) << "the rest of the game runs at its own pace";
}

/// The scene at each design size of the game: every control inside the window and inside its own bar.
class BattleDisplayFits : public BattleDisplayJourney, public testing::WithParamInterface<engine::Size> {
 protected:
  BattleDisplayFits() : BattleDisplayJourney(GetParam()) {}

  static engine::Rect worldRect(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 low = node.convertToWorldSpace({0, 0});
    const engine::Vec2 high = node.convertToWorldSpace({size.width, size.height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }
  static bool holds(const engine::Rect& outer, const engine::Rect& inner) {
    constexpr float kSlack = 0.5f;
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
  }
};

TEST_P(BattleDisplayFits, EveryControlLiesInsideTheWindowAndItsBar) {
  ASSERT_TRUE(openWithRoles());
  const engine::Rect window = engine::director().getVisibleRect();
  for (const char* bar : {"lv2", "lv3"}) {
    const lumo::Widget* box = find(bar);
    ASSERT_TRUE(box) << bar;
    ASSERT_TRUE(holds(window, worldRect(*box))) << bar;
    int named = 0;
    for (const lumo::Widget* control : findEvery<lumo::Widget>(box)) {
      if (control == box || control->getId().empty()) continue;
      ++named;
      const engine::Rect rect = worldRect(*control);
      EXPECT_TRUE(holds(worldRect(*box), rect))
          << control->getId() << " at " << rect.getMinX() << ", " << rect.getMinY() << " leaves " << bar;
    }
    EXPECT_GT(named, 8) << bar;
  }
  tap("btnAttack1");
  ASSERT_TRUE(shows("boxSet"));
  EXPECT_TRUE(holds(window, worldRect(*find("boxSet"))));
}

INSTANTIATE_TEST_SUITE_P(DesignSizes, BattleDisplayFits,
                         testing::Values(engine::Size{1136, 640}, engine::Size{960, 640}, engine::Size{1024, 768},
                                         engine::Size{900, 700}, engine::Size{800, 600}),
                         [](const testing::TestParamInfo<engine::Size>& size) {
                           return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                  std::to_string(static_cast<int>(size.param.height));
                         });

}  // namespace
}  // namespace velmora
