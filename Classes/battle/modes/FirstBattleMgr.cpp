/*
 * Plays the tutorial battle without a server: startBattle has the entry data made locally, with
 * random seeds and heroes from the options, and loads it as if a reply had come. As the display
 * finishes records, onCompleteAction may pause the battle for a dialogue or a spell guide; closing
 * the dialogue or casting a spell resumes it. exeResult replaces the base's result handling, so a
 * win and a loss both lead through a closing dialogue and an end effect to role creation.
 */
#include "Classes/battle/modes/FirstBattleMgr.h"
#include "Classes/app/ViewFolders.h"

#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/battle/sim/BattleAtk.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/comm/SocketCommExt.h"
#include "Classes/model/rules/Options.h"
#include "lumo/util/MathUtil.h"

namespace velmora {

namespace {

constexpr int kLeastSeed = 100000;
constexpr int kGreatestSeed = 999999;

constexpr uint32_t kOpeningDialogue = 5010101;
constexpr int kOpeningTag = 10001;
constexpr uint32_t kClosingDialogue = 5010501;

/// Who speaks up after a normal attack.
struct Remark {
  uint32_t attackerCid;
  uint32_t dialogueId;
  int tag;
};
constexpr Remark kRemarks[] = {{411017, 5010201, 10002}, {30001, 5010301, 10003}, {30007, 5010401, 10004}};

/// The guide that points at a hero's frame once its spell is ready.
struct SpellLesson {
  uint32_t roleId;
  int guideRow;
};
constexpr SpellLesson kSpellLessons[] = {{BattleDS::createRoleId(BattleSide::Own, 2), 10000},
                                         {BattleDS::createRoleId(BattleSide::Own, 3), 10001}};

void goToRoleCreation() { ViewMgr::getInstance()->showScene(SceneType::CreateRole); }

}  // namespace

void registerTutorialBattle(ViewMgr&) {
  SocketCommExt::setTutorial([] { FirstBattleMgr::getInstance()->startBattle(); });
}

void FirstBattleMgr::startBattle() {
  if (battleType_ == EnumBattleType::Tutorial) return;
  prepare(EnumBattleType::Tutorial);
  loadBattle(kTutorialZone);
  // No reply is needed: the override below doesn't read it and fills the entry itself.
  initBattleDataFromServerRes(nullptr);
}

void FirstBattleMgr::initBattleDataFromServerRes(const Reply*) {
  for (uint32_t& seed : entry_.seeds) seed = lumo::MathUtil::random(kLeastSeed, kGreatestSeed);
  entry_.tableHeroes = rules::optionList("showbattleformation");
  if (loadEntry()) return linkBattleFieldAndLoadRes();

  // Broken tables must not keep a new account from its role.
  setMode(EnumBattleType::None);
  goToRoleCreation();
}

std::unique_ptr<DisplayPlayer> FirstBattleMgr::createDisplayMgr() { return presenter_->createFirstDisplayMgr(); }

void FirstBattleMgr::callbackSpellAtk(uint32_t roleId) {
  BattleMgr::callbackSpellAtk(roleId);
  // Ends the pause that guideToReadySpell began; without this the battle would stay paused after
  // the cast.
  resume();
  NewbieMgr::getInstance()->hideNewbie();
}

void FirstBattleMgr::onCompleteAction(const DisplayData& record) {
  switch (record.type) {
    case EnumDisplayType::BothSidesEnter: return interruptWithDialogue(kOpeningDialogue, kOpeningTag);
    case EnumDisplayType::Attack: return commentOn(*record.attack);
    case EnumDisplayType::OwnFrames: return guideToReadySpell();
    default: return;
  }
}

void FirstBattleMgr::commentOn(const BattleAtk& attack) {
  if (attack.getType() != ActionType::Normal) return;
  // For example, a normal attack by cid 30001 opens dialogue 5010301 with tag 10003, while one by
  // an attacker that is not in the table passes without a remark.
  const auto* remark = std::ranges::find(kRemarks, attack.getAtker()->getCID(), &Remark::attackerCid);
  if (remark != std::end(kRemarks)) interruptWithDialogue(remark->dialogueId, remark->tag);
}

void FirstBattleMgr::interruptWithDialogue(uint32_t dialogueId, int tag) {
  // The dialogue may close after this manager is gone; the weak handle then makes the callback do
  // nothing.
  const auto carryOn = [self = engine::WeakHandle<FirstBattleMgr>(this)](int) {
    if (self) self->resume();
  };
  // Pauses only when the dialogue opened: otherwise there would be no dialogue to call carryOn and
  // resume the battle.
  if (DialogueMgr::getInstance()->showDialogue(dialogueId, tag, carryOn, -1, false, false)) pause(false);
}

void FirstBattleMgr::guideToReadySpell() {
  // The lessons are tried in table order and the first ready spell wins, so a call shows at most
  // one guide. With both ready, the hero in position 2 comes before the one in 3.
  for (const auto& [roleId, guideRow] : kSpellLessons) {
    if (!presenter_->isSpellReady(roleId)) continue;
    pause(false);
    // The step points at the frame itself: the frames are spaced by the formation, not by the row's position.
    return NewbieMgr::getInstance()->showNewbie(guideRow, nullptr, presenter_->avatarFrameOf(roleId));
  }
}

void FirstBattleMgr::exeResult() {
  Sound::getInstance()->stopMusic(false);
  const auto close = [self = engine::WeakHandle<FirstBattleMgr>(this)](int) {
    if (self) self->handlerDialogue();
  };
  // If the dialogue doesn't open, the ending goes on at once, so that the player still reaches
  // role creation.
  if (!DialogueMgr::getInstance()->showDialogue(kClosingDialogue, -1, close, -1, false, false)) handlerDialogue();
}

void FirstBattleMgr::handlerDialogue() { presenter_->filmEndEffect(goToRoleCreation); }

VELMORA_VIEWS(registerTutorialBattle);

}  // namespace velmora
