#pragma once

#include "Classes/battle/BattleMgr.h"

namespace velmora {

/// The scripted battle that a new account plays before it creates its role. It needs no server, breaks off for
/// dialogues and guides, and leads to the role creation however it ends.
class FirstBattleMgr : public BattleMgr {
 public:
  static FirstBattleMgr* getInstance() { return install<FirstBattleMgr>(); }

  /// Does nothing while the tutorial is under way.
  void startBattle();
  void callbackSpellAtk(uint32_t roleId) override;
  /// The display has finished playing that record: the script may pause the battle here.
  void onCompleteAction(const DisplayData& record);

 protected:
  void initBattleDataFromServerRes(const Reply* reply) override;
  std::unique_ptr<DisplayPlayer> createDisplayMgr() override;
  void exeResult() override;

 private:
  void interruptWithDialogue(uint32_t dialogueId, int tag);
  void commentOn(const BattleAtk& attack);
  void guideToReadySpell();
  void handlerDialogue();
};

}  // namespace velmora
