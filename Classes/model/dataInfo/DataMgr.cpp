/*
 * Owns the game's data models and hands them out by type through one shared DataMgr. The first
 * getInstance() creates the manager and its init() builds the whole set; after that each getter
 * looks up its model in that set by type. resetFeatures() puts fresh state into the existing
 * objects, so pointers taken earlier stay valid, whereas destroy() frees the models along with the
 * manager. A getter needs the set to be complete, so it must not be called while init() is still
 * creating models.
 */
#include "Classes/model/dataInfo/DataMgr.h"

#include <tuple>
#include <type_traits>
#include <utility>

#include "Classes/model/dataInfo/daily/OPActivityInfo.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/hero/SoulInfo.h"
#include "Classes/model/dataInfo/item/DressInfo.h"
#include "Classes/model/dataInfo/item/EquipInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/item/TreasureInfo.h"
#include "Classes/model/dataInfo/minigame/ActivityAnswerInfo.h"
#include "Classes/model/dataInfo/minigame/HotPotInfo.h"
#include "Classes/model/dataInfo/minigame/RichInfo.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/pvp/RankInfo.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/role/SceneInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/shop/CoinExchangeInfo.h"
#include "Classes/model/dataInfo/shop/GachaInfo.h"
#include "Classes/model/dataInfo/shop/ShopInfo.h"
#include "Classes/model/dataInfo/social/ChatInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/model/dataInfo/social/MailInfo.h"
#include "Classes/model/dataInfo/social/UtilsInfo.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"

namespace velmora {
namespace {

// A plain pointer, so the manager lives until destroy() is called and is not torn down with the
// other statics at exit.
DataMgr* instance = nullptr;

}  // namespace

/// One of each of the given models, made in that order.
template <class... Model>
class ModelSet {
 public:
  template <class Wanted>
  Wanted* get() const {
    // std::get by type compiles only if the type occurs exactly once in the tuple, so a missing or
    // doubled model is a build error.
    return std::get<std::unique_ptr<Wanted>>(models_).get();
  }

  /// Empties the models in place, since screens may still point at them.
  template <class Kept>
  void resetAllBut() {
    ((std::is_same_v<Model, Kept> ? void() : reset<Model>()), ...);
  }

 private:
  // Moves a new model into the old object, so its address stays the same. This is instantiated for
  // the kept model too, even though it is not run for it, so every listed type must be
  // move-assignable.
  template <class Wanted>
  void reset() {
    *get<Wanted>() = std::move(*Wanted::create());
  }

  // The braces guarantee creation from left to right; parentheses would leave the order open.
  std::tuple<std::unique_ptr<Model>...> models_{Model::create()...};
};

// A class rather than an alias, because an alias could not define the nested type that the manager
// declares. A new model needs its type in this list, its header above and a getter below.
class DataMgr::Models
    : public ModelSet<UserRoleInfo, ItemInfo, UtilsInfo, TaskInfo, ActivityAnswerInfo, TreasureInfo, EquipInfo,
                      ArenaInfo, HotPotInfo, OpenFuncInfo, BattleInfo, ShopInfo, StoryInfo, TowerInfo, SceneInfo,
                      RichInfo, RoleInfo, RankInfo, MailInfo, ChatInfo, ActivityInfo, FriendsInfo, WorldBossInfo,
                      TeamwarInfo, SoulInfo, EscortInfo, GachaInfo, HeroInfo, DressInfo, CoinExchangeInfo,
                      OperationInfo, OPActivityInfo> {};

// Defaulted below Models, so that the member holding the set is handled where that type is
// complete.
DataMgr::DataMgr() = default;
DataMgr::~DataMgr() = default;

DataMgr* DataMgr::getInstance() {
  if (!instance) {
    // Assigned before init(), so a model that calls getInstance() while being created gets this
    // object instead of starting a second one.
    instance = new DataMgr;
    instance->init();
  }
  return instance;
}

// Null before the first getInstance() and after destroy(), for callers that must not create the
// models by asking.
DataMgr* DataMgr::existing() { return instance; }

// The pointer is cleared before the delete, so existing() already returns null while the models
// are being destroyed. A second call deletes null, which does nothing.
void DataMgr::destroy() { delete std::exchange(instance, nullptr); }

bool DataMgr::init() {
  // Running this again would free the old set and leave pointers from the getters dangling;
  // resetFeatures() avoids that.
  models_ = std::make_unique<Models>();
  return true;
}

// UserRoleInfo keeps its contents; the others are replaced one by one in list order.
void DataMgr::resetFeatures() { models_->resetAllBut<UserRoleInfo>(); }

// The getters lend pointers that the manager still owns. They are const, yet the model they return
// can be changed.
UserRoleInfo* DataMgr::getRoleInfo() const { return models_->get<UserRoleInfo>(); }
UtilsInfo* DataMgr::getUtilsInfo() const { return models_->get<UtilsInfo>(); }
ActivityAnswerInfo* DataMgr::getActivityAnswer() const { return models_->get<ActivityAnswerInfo>(); }
TaskInfo* DataMgr::getTaskInfo() const { return models_->get<TaskInfo>(); }
EquipInfo* DataMgr::getEquipInfo() const { return models_->get<EquipInfo>(); }
TreasureInfo* DataMgr::getTreasureInfo() const { return models_->get<TreasureInfo>(); }
ItemInfo* DataMgr::getItemInfo() const { return models_->get<ItemInfo>(); }
HotPotInfo* DataMgr::getHotPotInfo() const { return models_->get<HotPotInfo>(); }
BattleInfo* DataMgr::getBattleInfo() const { return models_->get<BattleInfo>(); }
TowerInfo* DataMgr::getTowerInfo() const { return models_->get<TowerInfo>(); }
StoryInfo* DataMgr::getStoryInfo() const { return models_->get<StoryInfo>(); }
ShopInfo* DataMgr::getShopInfo() const { return models_->get<ShopInfo>(); }
SceneInfo* DataMgr::getSceneInfo() const { return models_->get<SceneInfo>(); }
// Returns RoleInfo, a different model from the UserRoleInfo that getRoleInfo() returns.
RoleInfo* DataMgr::getOtherRoleInfo() const { return models_->get<RoleInfo>(); }
RichInfo* DataMgr::getRichInfo() const { return models_->get<RichInfo>(); }
RankInfo* DataMgr::getRankInfo() const { return models_->get<RankInfo>(); }
MailInfo* DataMgr::getMailInfo() const { return models_->get<MailInfo>(); }
ChatInfo* DataMgr::getChatInfo() const { return models_->get<ChatInfo>(); }
ActivityInfo* DataMgr::getActivityInfo() const { return models_->get<ActivityInfo>(); }
FriendsInfo* DataMgr::getFriendsInfo() const { return models_->get<FriendsInfo>(); }
OpenFuncInfo* DataMgr::getOpenFuncInfo() const { return models_->get<OpenFuncInfo>(); }
ArenaInfo* DataMgr::getArenaInfo() const { return models_->get<ArenaInfo>(); }
WorldBossInfo* DataMgr::getWorldBossInfo() const { return models_->get<WorldBossInfo>(); }
TeamwarInfo* DataMgr::getTeamwarInfo() const { return models_->get<TeamwarInfo>(); }
SoulInfo* DataMgr::getSoulInfo() const { return models_->get<SoulInfo>(); }
EscortInfo* DataMgr::getEscortInfo() const { return models_->get<EscortInfo>(); }
GachaInfo* DataMgr::getGachaInfo() const { return models_->get<GachaInfo>(); }
HeroInfo* DataMgr::getHeroInfo() const { return models_->get<HeroInfo>(); }
DressInfo* DataMgr::getDressInfo() const { return models_->get<DressInfo>(); }
CoinExchangeInfo* DataMgr::getCoinExchangeInfo() const { return models_->get<CoinExchangeInfo>(); }
OperationInfo* DataMgr::getOperationInfo() const { return models_->get<OperationInfo>(); }
// A separate model from both OperationInfo and ActivityInfo, despite the similar names.
OPActivityInfo* DataMgr::getOPActivityInfo() const { return models_->get<OPActivityInfo>(); }

}  // namespace velmora
