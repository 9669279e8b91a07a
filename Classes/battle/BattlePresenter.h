#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/battle/BattleTypes.h"

namespace engine {
class Node;
class Value;
}  // namespace engine

namespace velmora {

class BattleMgr;
class DisplayPlayer;

/// Everything that a battle asks of the screen, besides the display records. Each manager owns one, made by the
/// registered factory. This base shows nothing, so a battle runs with no display at all.
class BattlePresenter {
 public:
  using Factory = std::unique_ptr<BattlePresenter> (*)(BattleMgr& battle);
  using FileList = std::vector<std::string>;

  /// Null goes back to battles without a display. Returns the previous factory.
  static Factory setFactory(Factory factory);
  static std::unique_ptr<BattlePresenter> create(BattleMgr& battle);

  virtual ~BattlePresenter() = default;

  // The players of the records. Null stands for one that drops them and is never busy.

  virtual std::unique_ptr<DisplayPlayer> createDisplayMgr();
  /// The tutorial's player passes each finished record to `FirstBattleMgr::onCompleteAction`.
  virtual std::unique_ptr<DisplayPlayer> createFirstDisplayMgr();

  // The files to preload, appended to the list.

  virtual void listEffectFiles(FileList&) {}
  virtual void listRoleFiles(const std::vector<uint32_t>& /*cids*/, EnumRoleType, FileList&) {}
  virtual void listZoneMonsterFiles(uint32_t /*zoneId*/, FileList&) {}

  // The scene.

  /// Creates the battle scene and makes it the running one.
  virtual void showScene() {}
  /// True when the scene will call the manager's `start` once the files are in; on false the battle starts at once.
  virtual bool loadResource(const FileList&) { return false; }
  /// The battle starts: time to hand the player its data store and scene.
  virtual void bindPlayer(DisplayPlayer&) {}
  virtual void pauseScene() {}
  virtual void resumeScene() {}
  /// A dialogue over the battle has been read, and the battle goes on: the scene has the player's eyes again.
  virtual void focusScene() {}
  virtual void darkOut() {}

  // The roles' figures.

  /// Gives a new role its display object, through `BattleRole::associateDO`.
  virtual void attachFigure(BattleRole&) {}
  /// Puts the figure on the field, fills its bars and binds its attack callbacks to the player.
  virtual void enterField(BattleRole&) {}
  /// The dead role leaves its formation, and lets go of its figure right after this call.
  virtual void playDeath(BattleRole&) {}
  virtual void switchAngryEffect(BattleRole&, bool /*on*/) {}
  /// A buff has run out: hides it at once.
  virtual void hideBuff(BattleRole&, uint32_t /*statusId*/) {}
  /// A buff ends with its wave: queues the action that hides it.
  virtual void queueHideBuff(BattleRole&, uint32_t /*statusId*/) {}
  virtual void pauseFigure(BattleRole&) {}
  virtual void resumeFigure(BattleRole&) {}

  // The heads-up display.

  virtual void initAvatarFrames(const RoleList&) {}
  /// Puts that role's frame into its normal status.
  virtual void resetAvatarFrame(uint32_t /*roleId*/) {}
  /// Whether that role has a frame which shows its spell as ready.
  virtual bool isSpellReady(uint32_t /*roleId*/) const { return false; }
  /// That role's frame, for a guide to point at, or null.
  virtual engine::Node* avatarFrameOf(uint32_t /*roleId*/) const { return nullptr; }
  virtual void setBossName(const std::string&) {}
  virtual void setBossPercentage(float /*fraction*/) {}
  virtual void setBossDamage(int64_t) {}
  virtual void battleEnd() {}
  virtual void filmEndEffect(const std::function<void()>& done) { done(); }

  // The result, and the way out.

  virtual void showVictory(EnumBattleType, uint32_t /*grade*/, const engine::Value&) {}
  /// The victory panel of the arena, the tower rob, the escort rob or the revenge, by type.
  virtual void showDuelVictory(EnumBattleType, const engine::Value&) {}
  virtual void showTeamVictory() {}
  virtual void showDefeat(EnumBattleType, bool /*flag*/, const engine::Value&) {}
  /// Goes back to the screen that the battle was started from.
  virtual void doQuit(EnumBattleType, EnumBattleResult, const engine::Value&) {}
};

}  // namespace velmora
