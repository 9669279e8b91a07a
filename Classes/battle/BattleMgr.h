#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/battle/DisplayPlayer.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/view/common/DataProtocol.h"
#include "engine/base/Handle.h"

namespace engine {
class Value;
}

namespace velmora {

/// A battle as the player goes through it: the entry request, the scene, the frame-by-frame step in time with the
/// display, dialogues, speed, and the result request. One manager is installed at a time; each mode (modes/) has its
/// own class, with `getInstance` and a start operation.
class BattleMgr : public engine::Object, public DataProtocol, public BattleSimulation {
 public:
  static constexpr uint8_t kMaxBattleSpeed = 10;

  /// The installed manager, or null.
  static BattleMgr* getInstance();
  static BattleMgr* getBasicInstance() { return getInstance(); }
  /// Ends the installed manager and installs this one.
  static void setInstance(BattleMgr* manager);
  /// Ends the installed manager, if any, and puts time back to its normal pace.
  static void destroy();

  /// Forgets the speed, auto and debug choices, which are kept from one story battle to the next.
  static void clearCache();
  static void setDebugMode(bool on);
  static bool getDebugMode();
  bool getCachedFightAuto() const;
  int getCachedBattleSpeed() const;

  ~BattleMgr() override;
  virtual bool init();

  /// Called by the scene once its files are loaded and the heads-up display exists.
  void start() override;
  virtual void update(float seconds);
  /// Gives up: reports an escape at once.
  virtual void quit();
  /// Lets the rest of the battle run unseen.
  void skip();
  void setAutoFight(bool on) override;

  void setBattleSpeed(uint8_t speed, bool remember);
  uint8_t getBattleSpeed() const { return battleSpeed_; }
  /// A factor on top of the battle speed, for slow motion.
  void setEffectSpeed(float factor);
  float getEffectSpeed() const { return effectSpeed_; }

  void onSocketData(CommData* data) override;

  DisplayPlayer* getDisplayMgr() const { return displayMgr_.get(); }
  /// The activity of a warrior, gold-ball or guard battle, else 0.
  uint32_t getActivityId() const { return entry_.activityId; }
  bool isQuitting() const { return quitting_; }
  /// The server has confirmed the result.
  bool isResultShown() const { return resultShown_; }

 protected:
  using Reply = google::protobuf::Message;

  /// The installed manager if it is exactly a `Mode`, else a newly installed one.
  template <class Mode>
  static Mode* install() {
    BattleMgr* current = getInstance();
    if (!current || typeid(*current) != typeid(Mode)) setInstance(engine::make<Mode>());
    return static_cast<Mode*>(getInstance());
  }

  /// The first step of every start operation, before it changes anything of its own. False when the start must not
  /// go on: while the entry of this battle still waits for its answer (a hurried second tap), or, after a toast, when
  /// the zone has no row.
  bool prepare(EnumBattleType type, uint32_t zoneId);
  /// The same for a mode whose reply names the zone.
  bool prepare(EnumBattleType type);
  virtual void loadBattle(uint32_t zoneId);
  /// Fields the sides that the entry reply describes and opens the scene.
  virtual void initBattleDataFromServerRes(const Reply* reply);
  virtual void initDropInfo(const Reply& /*reply*/) {}
  virtual void onEntryRefused(const CommData& refusal);
  /// Loads `entry_`. False, after a toast, when the tables lack something that it names.
  bool loadEntry();
  virtual void prepareResData();
  void listRoleFiles(BattleSide side, EnumRoleType type);
  void linkBattleFieldAndLoadRes();
  virtual std::unique_ptr<DisplayPlayer> createDisplayMgr();

  bool needDialog(int wave, DialogueMoment moment) override;
  virtual void onDialogueComplete(int tag);
  virtual bool checkIfFirstEnterZone() const;

  void exeResult() override;
  virtual void showResult(bool flag, const engine::Value& value);
  /// Whether the server has confirmed a victory.
  static bool isConfirmedWin();

  BattleEntry entry_;
  std::vector<std::string> resources_;

 private:
  /// Whether the entry request of the battle being started has gone out and has no answer yet.
  bool isEntering() const;
  void applyTimeScale() const;
  void sendResult(EnumBattleResult result, uint32_t grade) const;
  void onResultConfirmed();
  void onResultRefused(const CommData& refusal);
  void leaveAsLoser();

  std::unique_ptr<DisplayPlayer> displayMgr_;
  std::map<uint8_t, StructBattleDialogue> dialogues_;
  uint8_t battleSpeed_ = 1;
  float effectSpeed_ = 1.0F;
  bool onField_ = false;
  bool holdsResources_ = false;
  bool quitting_ = false;
  bool resultShown_ = false;
};

}  // namespace velmora
