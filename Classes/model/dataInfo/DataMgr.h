#pragma once

#include <cstdint>
#include <memory>

namespace velmora {

class ActivityAnswerInfo;
class ActivityInfo;
class ArenaInfo;
class BattleInfo;
class ChatInfo;
class CoinExchangeInfo;
class DressInfo;
class EquipInfo;
class EscortInfo;
class FriendsInfo;
class GachaInfo;
class HeroInfo;
class HotPotInfo;
class ItemInfo;
class MailInfo;
class OPActivityInfo;
class OpenFuncInfo;
class OperationInfo;
class RankInfo;
class RichInfo;
class RoleInfo;
class SceneInfo;
class ShopInfo;
class SoulInfo;
class StoryInfo;
class TaskInfo;
class TeamwarInfo;
class TowerInfo;
class TreasureInfo;
class UserRoleInfo;
class UtilsInfo;
class WorldBossInfo;

/// Owns the client's copy of the player's state, one model per feature. A model keeps its address until destroy().
/// Each model's header also has a short way to it: bag(), heroes(), story() and so on. Main thread only.
class DataMgr {
 public:
  static DataMgr* getInstance();
  /// The manager if it exists, without making one.
  static DataMgr* existing();
  static void destroy();

  /// Empties every model but the own role's, which calls this when another role logs in.
  void resetFeatures();

  UserRoleInfo* getRoleInfo() const;
  UtilsInfo* getUtilsInfo() const;
  ActivityAnswerInfo* getActivityAnswer() const;
  TaskInfo* getTaskInfo() const;
  EquipInfo* getEquipInfo() const;
  TreasureInfo* getTreasureInfo() const;
  ItemInfo* getItemInfo() const;
  HotPotInfo* getHotPotInfo() const;
  BattleInfo* getBattleInfo() const;
  TowerInfo* getTowerInfo() const;
  StoryInfo* getStoryInfo() const;
  ShopInfo* getShopInfo() const;
  SceneInfo* getSceneInfo() const;
  RoleInfo* getOtherRoleInfo() const;
  RichInfo* getRichInfo() const;
  RankInfo* getRankInfo() const;
  MailInfo* getMailInfo() const;
  ChatInfo* getChatInfo() const;
  ActivityInfo* getActivityInfo() const;
  FriendsInfo* getFriendsInfo() const;
  OpenFuncInfo* getOpenFuncInfo() const;
  ArenaInfo* getArenaInfo() const;
  WorldBossInfo* getWorldBossInfo() const;
  TeamwarInfo* getTeamwarInfo() const;
  SoulInfo* getSoulInfo() const;
  EscortInfo* getEscortInfo() const;
  GachaInfo* getGachaInfo() const;
  HeroInfo* getHeroInfo() const;
  DressInfo* getDressInfo() const;
  CoinExchangeInfo* getCoinExchangeInfo() const;
  OperationInfo* getOperationInfo() const;
  OPActivityInfo* getOPActivityInfo() const;

 private:
  class Models;

  DataMgr();
  ~DataMgr();
  bool init();

  std::unique_ptr<Models> models_;
};

}  // namespace velmora
