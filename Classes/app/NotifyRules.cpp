// The red-dot rules of NotifyMgr: what each feature's model must say for its dot to show.

#include <algorithm>

#include "Classes/app/util/CommonUtil.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/hero/SoulInfo.h"
#include "Classes/model/dataInfo/minigame/ActivityAnswerInfo.h"
#include "Classes/model/dataInfo/minigame/HotPotInfo.h"
#include "Classes/model/dataInfo/minigame/RichInfo.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/dataInfo/shop/GachaInfo.h"
#include "Classes/model/dataInfo/social/ChatInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

using ActivityData = ActivityInfo::ActivityData;

// The numbers are those of the free type in the GachaCfg table and must stay in step with it.
enum class FreeDraw { Never = 0, ByTimeAndCount = 1, ByTime = 2 };

int64_t now() { return static_cast<int64_t>(lumo::TimeUtil::getTimestamp()); }

// A pool without a row in the table has no free draw.
bool hasFreeDraw(const GachaInfoVO& pool) {
  const GachaCfg* row = cfgRow<GachaCfg>(pool.getID());
  if (!row) return false;
  const bool isDue = now() >= pool.getTimestamp();
  switch (static_cast<FreeDraw>(row->getFreetype())) {
    case FreeDraw::Never: return false;
    // Both conditions must hold. With a free number of 3, a pool drawn 2 times still qualifies and
    // one drawn 3 times doesn't. cmp_less compares by value even if one side is signed and the
    // other not.
    case FreeDraw::ByTimeAndCount: return isDue && std::cmp_less(pool.getTimes(), row->getFreenum());
    case FreeDraw::ByTime: return isDue;
  }
  // Reached only by a free type outside the enum, which counts as a free draw whatever the time.
  return true;
}

/// Null unless the player can enter the activity now.
const ActivityData* openActivity(const ActivityCfg& row) {
  // The activity must be open in the model and within today's hours. The data may still be null
  // for an open one, so callers test the pointer and show no dot without it.
  const bool isOpen = activities().isOpenedWithActivityID(row.getId()) && NotifyMgr::checkActivityTime(row);
  return isOpen ? activities().getActivityData(row.getId()) : nullptr;
}

bool hasEntriesLeft(const ActivityCfg& row, const ActivityData& data) {
  // With 3 entries allowed, a count of 2 leaves one and a count of 3 leaves none.
  const bool listedAsLeft = data.getEnterCount() < row.getNum_into();
  switch (static_cast<ActivitySort>(row.getSort())) {
    case ActivitySort::Story1:
    case ActivitySort::Story2:
    case ActivitySort::Guard1:
    case ActivitySort::Guard2:
    case ActivitySort::Guard3: return listedAsLeft;
    case ActivitySort::HotPot:
      // Once the game's own model is loaded its count decides; until then the count in the
      // activity list stands in.
      return hotPot().getInited() ? std::cmp_less(hotPot().getTimes(), row.getNum_into()) : listedAsLeft;
    case ActivitySort::Quiz:
      // The loaded quiz is open only while nothing has been answered: one answer, right or wrong,
      // takes the dot away.
      return quiz().getInited() ? quiz().getRightCount() == 0 && quiz().getWrongCount() == 0 : listedAsLeft;
    // No entry limit applies to a boss. Only isNewActivityWithSort gets here with one, as
    // isNewActivity asks isBossAlive instead.
    case ActivitySort::WorldBoss: return true;
  }
  return false;
}

bool isBossAlive(const ActivityData& data) {
  // The boss's own model wins over the activity list once it is loaded. In the list a boss is
  // alive if it has no killer and some health left, and a missing entry counts as alive too.
  if (worldBoss().getInited()) return worldBoss().getBossHp() != 0;
  const auto* boss = data.entryAs<ActivityVOWorldBoss>();
  return !boss || (boss->getKillerName().empty() && boss->getBossHp() > 0);
}

}  // namespace

bool NotifyMgr::isNewHero() const { return heroes().getAllHeroTips(); }

bool NotifyMgr::isNewSoul() const { return souls().canActivited(); }

bool NotifyMgr::isNewChat() const { return chat().haveRedTips(ChatVO::ChannelType::Whisper); }

// The pattern for most features below: the model answers once it is loaded, and before that the
// flag that NotifyMgr keeps for the feature does.
bool NotifyMgr::isNewArena() const { return arena().getInited() ? arena().canPlayArena() : isNew(ViewFunc::Arena); }

bool NotifyMgr::isNewRich() const {
  return diceBoard().getInit() ? diceBoard().isCanPlayRich() : isNew(ViewFunc::Rich);
}

bool NotifyMgr::isNewFriends() const {
  if (!friends().getInited()) return isNew(ViewFunc::Friends);
  return !friends().getInvitationList().empty() || friends().hasNewGift();
}

bool NotifyMgr::isNewEscort() const { return escort().getInited() ? escort().isNew() : isNew(ViewFunc::Escort); }

bool NotifyMgr::isNewTower() const { return tower().getInited() ? tower().canGetPrize() : isNew(ViewFunc::Tower); }

bool NotifyMgr::isNewTask() const { return quests().hasTasks() ? quests().isDoneTask() : isNew(ViewFunc::Task); }

bool NotifyMgr::isNewCanGacha() const {
  if (gacha().empty()) return isNew(ViewFunc::Gacha);
  // One pool with a free draw is enough, and the search stops at it.
  return std::ranges::any_of(gacha().getPools(), [](const auto& pool) { return hasFreeDraw(*pool.second); });
}

bool NotifyMgr::checkActivityTime(const ActivityCfg& activity) {
  const auto hours = CommonUtil::getOpenHoursToday(activity);
  // The start belongs to the opening hours and the end doesn't, so the dot goes out in the very
  // second of the end. No hours today means closed.
  return hours && hours->start <= now() && now() < hours->end;
}

bool NotifyMgr::isNewActivityWithSort(int sort) const {
  return cfgRowIf<ActivityCfg>([&](const ActivityCfg& row) {
    if (row.getSort() != sort) return false;
    // Flags are looked up by 16 bits, so an activity id has to stay within 65535 to find its own.
    if (!activities().getInited()) return isNew(static_cast<uint16_t>(row.getId()));
    const ActivityData* data = openActivity(row);
    return data && hasEntriesLeft(row, *data);
  });
}

bool NotifyMgr::isNewActivity(int activityId) const {
  const ActivityCfg* row = cfgRow<ActivityCfg>(activityId);
  if (!row) return false;
  if (!activities().getInited()) return isNew(static_cast<uint16_t>(activityId));

  const ActivityData* data = openActivity(*row);
  if (!data) return false;
  const bool isBoss = static_cast<ActivitySort>(row->getSort()) == ActivitySort::WorldBoss;
  return isBoss ? isBossAlive(*data) : hasEntriesLeft(*row, *data);
}

bool NotifyMgr::isNewOperationTotal() const {
  // Only a counter of exactly 1 shows the dot; 0 and 2 both leave it out.
  return cfgRowIf<OperationTimeCfg>(
      [this](const OperationTimeCfg& row) { return counterOf(static_cast<uint16_t>(row.getType())) == 1; });
}

}  // namespace velmora
