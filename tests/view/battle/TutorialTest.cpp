// The opening battle's script: where it stops, for which dialogue or guide, and how it goes on.
#include <algorithm>
#include <optional>

#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/battle/modes/FirstBattleMgr.h"
#include "Classes/battle/sim/BattleAtk.h"
#include "Classes/battle/sim/BattleDS.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "tests/view/battle/BattleFixture.h"

namespace velmora {
namespace {

// Role ids are built from a side and a place and name a fighter within this battle. They differ
// from the cid, which names the hero's config: these two places hold the cids 30001 and 30007.
constexpr uint32_t kKael = BattleDS::createRoleId(BattleSide::Own, 2);
constexpr uint32_t kEmber = BattleDS::createRoleId(BattleSide::Own, 3);

class Tutorial : public BattleFixture {
 protected:
  /// The tutorial with its field built, held at its opening dialogue, which is then put away.
  FirstBattleMgr* startAndSettle() {
    // The waits follow the order in which things appear: first the field, then the dialogue on it.
    // The tests call clearStage afterwards, which resumes the battle.
    FirstBattleMgr* tutorial = FirstBattleMgr::getInstance();
    tutorial->startBattle();
    scene_ = waitForField();
    EXPECT_TRUE(game_.waitUntil([] { return DialogueMgr::getInstance()->isDialogue(); }));
    EXPECT_EQ(shownDialogue(), std::optional<uint32_t>(5010101));
    DialogueMgr::getInstance()->hide();
    game_.step();
    return tutorial;
  }

  /// The first row of the dialogue on screen.
  std::optional<uint32_t> shownDialogue() {
    // A layer is recognised by its text, which is compared with the first row of each of the five
    // dialogues. A dialogue that has moved on to a later row therefore gives nullopt.
    for (const DialogueLayer* layer : game_.findEvery<DialogueLayer>()) {
      for (const uint32_t row : {5010101U, 5010201U, 5010301U, 5010401U, 5010501U}) {
        const DialogueCfg* cfg = cfgRow<DialogueCfg>(static_cast<int>(row));
        if (cfg && layer->getDialogueLabel()->getText() == cfg->getDialogue()) return row;
      }
    }
    return std::nullopt;
  }
  std::optional<int> shownGuide() {
    for (const NewbieLayer* layer : game_.findEvery<NewbieLayer>()) {
      // Layers that are inactive or have no row do not count as a guide on screen.
      if (layer->isActive() && layer->getRow()) return static_cast<int>(layer->getRow()->getId());
    }
    return std::nullopt;
  }
  /// Puts away whatever the last case showed, and lets the battle run.
  void clearStage(FirstBattleMgr& tutorial) {
    // Both kinds of interruption are hidden before the battle resumes, whichever of them was
    // showing. The frame after that lets the change take effect.
    DialogueMgr::getInstance()->hide();
    NewbieMgr::getInstance()->hideNewbie();
    tutorial.resume();
    game_.step();
  }
  BattleRole* roleOf(uint32_t cid) const {
    // Gives nullptr if no fighter has this cid, so callers check the result before they rely on
    // it.
    for (const auto& [id, role] : BattleMgr::getInstance()->getDS()->getRoleDict()) {
      if (role->getCID() == cid) return role.get();
    }
    return nullptr;
  }
  void setFrame(uint32_t roleId, AvatarFrame::Status status) const {
    scene_->getUI()->updateAvatarFrameStatus(roleId, status);
  }

  // Set by startAndSettle. The tests assert it before use, as setFrame goes through it without a
  // check.
  BattleScene* scene_ = nullptr;
};

// Completed actions are handed to the script directly, without fighting the battle. An attacker of
// 0 means none. Fighters 30001 and 30007 appear twice: their normal attack stops the battle, while
// a counter or a spell does not, and a normal attack by 10001 does not either.
TEST_F(Tutorial, NormalAttacksOfThreeFightersStopItForTheirOwnDialogue) {
  FirstBattleMgr* tutorial = startAndSettle();
  ASSERT_NE(scene_, nullptr);
  const struct {
    EnumDisplayType type;
    ActionType action;
    uint32_t attacker;
    std::optional<uint32_t> dialogue;
  } cases[] = {
      {EnumDisplayType::BothSidesEnter, ActionType::Normal, 0, 5010101},
      {EnumDisplayType::Attack, ActionType::Normal, 411017, 5010201},
      {EnumDisplayType::Attack, ActionType::Normal, 30001, 5010301},
      {EnumDisplayType::Attack, ActionType::Normal, 30007, 5010401},
      {EnumDisplayType::Attack, ActionType::Counter, 30001, std::nullopt},
      {EnumDisplayType::Attack, ActionType::Spell, 30007, std::nullopt},
      {EnumDisplayType::Attack, ActionType::Normal, 10001, std::nullopt},
      {EnumDisplayType::Round, ActionType::Normal, 0, std::nullopt},
      {EnumDisplayType::EnemiesEnter, ActionType::Normal, 0, std::nullopt},
  };
  for (const auto& [type, action, attacker, dialogue] : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(type) << " by " << attacker);
    clearStage(*tutorial);
    // The record only points to this attack, so it has to live until onCompleteAction has
    // returned.
    BattleAtk attack;
    attack.setType(action);
    attack.setAtker(attacker ? roleOf(attacker) : nullptr);
    if (attacker) {
      ASSERT_NE(attack.getAtker(), nullptr);
    }
    DisplayData record{.type = type, .attack = type == EnumDisplayType::Attack ? &attack : nullptr};
    tutorial->onCompleteAction(record);
    // The battle has to be held as soon as the call returns, whereas the dialogue is looked for
    // one frame later.
    EXPECT_EQ(tutorial->isRunning(), !dialogue) << "a dialogue holds the battle, and nothing else does";
    game_.step();
    EXPECT_EQ(shownDialogue(), dialogue);
  }

  // Dismissing a dialogue, row by row, lets the battle go on.
  clearStage(*tutorial);
  BattleAtk attack;
  attack.setType(ActionType::Normal);
  attack.setAtker(roleOf(30007));
  tutorial->onCompleteAction({.type = EnumDisplayType::Attack, .attack = &attack});
  ASSERT_TRUE(game_.waitUntil([&] {
    // A tap is made only while a dialogue is up, and the condition is tried again until the last
    // row is gone and the battle runs.
    if (DialogueMgr::getInstance()->isDialogue()) game_.tap(windowPoint(0.5F, 0.6F));
    return tutorial->isRunning();
  }));
}

// The first fighter's spell takes precedence: if it is ready, guide 10000 shows whatever the
// second one's state. Guide 10001 needs the second to be ready and the first not to be, whether
// normal or dead.
TEST_F(Tutorial, AReadySpellIsTaughtUntilItsPortraitIsTapped) {
  FirstBattleMgr* tutorial = startAndSettle();
  ASSERT_NE(scene_, nullptr);
  const struct {
    AvatarFrame::Status kael;
    AvatarFrame::Status ember;
    std::optional<int> guide;
  } cases[] = {
      {AvatarFrame::Status::Ready, AvatarFrame::Status::Ready, 10000},
      {AvatarFrame::Status::Ready, AvatarFrame::Status::Normal, 10000},
      {AvatarFrame::Status::Normal, AvatarFrame::Status::Ready, 10001},
      {AvatarFrame::Status::Normal, AvatarFrame::Status::Normal, std::nullopt},
      {AvatarFrame::Status::Dead, AvatarFrame::Status::Normal, std::nullopt},
      {AvatarFrame::Status::Dead, AvatarFrame::Status::Ready, 10001},
  };
  for (const auto& [kael, ember, guide] : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(kael) << " " << static_cast<int>(ember));
    clearStage(*tutorial);
    setFrame(kKael, kael);
    setFrame(kEmber, ember);
    tutorial->onCompleteAction({.type = EnumDisplayType::OwnFrames});
    EXPECT_EQ(tutorial->isRunning(), !guide);
    // The battle stops at once, but the guide needs a moment to appear.
    game_.wait(0.5F);
    EXPECT_EQ(shownGuide(), guide);
  }

  // The same again: a guide shows each time the frames are refreshed while the spell waits.
  clearStage(*tutorial);
  // The frames keep the state of the last case, dead and ready, so guide 10001 is due again
  // although it has only just been put away.
  tutorial->onCompleteAction({.type = EnumDisplayType::OwnFrames});
  game_.wait(0.5F);
  ASSERT_EQ(shownGuide(), std::optional<int>(10001));
  // This is the call made for a tap on the portrait. It has to queue the spell, let the battle run
  // and take the guide away.
  tutorial->callbackSpellAtk(kEmber);
  EXPECT_TRUE(tutorial->isInSpAttackQueue(tutorial->getDS()->getRole(kEmber)));
  EXPECT_TRUE(tutorial->isRunning());
  game_.wait(0.5F);
  EXPECT_EQ(shownGuide(), std::nullopt);
}

TEST_F(Tutorial, EndsWithTheClosingDialogueAndTheRoleCreationWhetherWonOrLost) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    FirstBattleMgr* tutorial = startAndSettle();
    ASSERT_NE(scene_, nullptr);
    // The enemies fall at the first blow, or nobody falls at all.
    for (const auto& [id, role] : tutorial->getDS()->getRoleDict()) {
      // When winning is wanted, the condition picks the enemies and leaves them 1 HP. Otherwise it
      // picks everyone else and gives them a billion, so the own side cannot fall and the battle
      // is lost on the round limit.
      if (won == (role->getSide() == BattleSide::Enemy)) role->setHp(won ? 1 : 1'000'000'000);
    }
    clearStage(*tutorial);
    ASSERT_TRUE(game_.waitUntil(
        [&] {
          // Once the battle is decided, the next dialogue must be the closing one and is left
          // standing. Before that, every dialogue and guide is cleared away, as it would hold the
          // battle for good.
          if (tutorial->isDecided()) return DialogueMgr::getInstance()->isDialogue();
          if (DialogueMgr::getInstance()->isDialogue() || shownGuide()) clearStage(*tutorial);
          return false;
        },
        120));
    game_.step();
    EXPECT_EQ(shownDialogue(), std::optional<uint32_t>(5010501));
    EXPECT_EQ(tutorial->getResult(), won ? EnumBattleResult::Win : EnumBattleResult::Lose);
    if (!won) {
      // The limit is one round, yet the counter reads 2, because the limit is only noticed after
      // the next round has begun.
      EXPECT_EQ(tutorial->getRound(), 2u) << "the second round begins before the limit is seen";
    }

    ASSERT_TRUE(game_.waitUntil([&] {
      if (DialogueMgr::getInstance()->isDialogue()) game_.tap(windowPoint(0.5F, 0.6F));
      return game_.views().getRuningSceneType() == SceneType::CreateRole;
    }));
    game_.wait(0.5F);
    // The manager must be gone here, so that the next pass starts a fresh battle.
    EXPECT_EQ(BattleMgr::getInstance(), nullptr);
  }
}

TEST_F(Tutorial, EachRunDrawsItsOwnSeedsAndFieldsTheHeroesOfTheOption) {
  std::vector<std::array<uint32_t, 6>> runs;
  for (int run = 0; run < 2; ++run) {
    FirstBattleMgr* tutorial = FirstBattleMgr::getInstance();
    tutorial->startBattle();
    // This refers to an element of runs and stays valid for the rest of the pass, since the vector
    // grows only at the start of the next.
    std::array<uint32_t, 6>& seeds = runs.emplace_back();
    std::ranges::transform(tutorial->getStreams(), seeds.begin(), &Random::getSeed);
    for (const uint32_t seed : seeds) {
      EXPECT_GE(seed, 100000u);
      EXPECT_LE(seed, 999999u);
    }
    const BattleDS& ds = *tutorial->getDS();
    ASSERT_NE(ds.getRole(kKael), nullptr);
    EXPECT_EQ(ds.getRole(kKael)->getCID(), 30001u);
    ASSERT_NE(ds.getRole(kEmber), nullptr);
    EXPECT_EQ(ds.getRole(kEmber)->getCID(), 30007u);
    EXPECT_EQ(tutorial->getRoundLimit(), 1u);

    tutorial->startBattle();
    EXPECT_EQ(BattleMgr::getInstance(), tutorial) << "a second start changes nothing";
    // The seeds are compared as well as the instance, because a restart inside the same object
    // would draw new ones.
    EXPECT_TRUE(std::ranges::equal(tutorial->getStreams(), seeds, {}, &Random::getSeed));
    // Without this the second pass would meet the running battle, and its start would change
    // nothing.
    BattleMgr::destroy();
    game_.step();
  }
  EXPECT_NE(runs[0], runs[1]);
}

}  // namespace
}  // namespace velmora
