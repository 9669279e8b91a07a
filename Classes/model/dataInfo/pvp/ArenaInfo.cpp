/*
 * Holds the player's arena standing, fight counts, opponents and records, and works out from them
 * whether he may fight or buy another fight. A won challenge is settled in two steps:
 * awaitStanding stores the places before the change, and the next info reply supplies the new rank
 * and opponents from which settleResult fills both sides of the result. Refusals and purchase
 * prompts share one tip text, which each new tip overwrites.
 */
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/daily/OPActivityInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/model/rules/VipRules.h"
#include "arena.pb.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

std::string arenaLabel(const char* key) { return Lang::get("view", "arena", "label", key); }

}  // namespace

bool ArenaInfo::init() {
  inited_ = panelShowing_ = false;
  // A smaller rank is better, so the largest value stands for no rank and loses every comparison.
  rank_ = kNoRank;
  return true;
}

void ArenaInfo::parse(const msg::arena::MessageGetArenaInfoResponse& reply) {
  rank_ = reply.rank();
  topRank_ = reply.toprank();
  winCount_ = reply.wincount();
  pkTimes_ = reply.pktimes();
  buyTimes_ = reply.buytimes();
  cdTime_ = reply.cdtime();
  opponents_ = parseAll<ArenaUserVO>(reply.opponents());
  inited_ = true;
  // This must follow the assignments of the rank and the opponents, since it reads both; earlier,
  // it would settle the fight with the old standing.
  settleResult();
  opActivities().checkRedPoint(OPAType::ArenaRank);
}

void ArenaInfo::awaitStanding(uint32_t challenged, uint64_t opponentId) {
  // The rank and best rank are copied now because the next info reply overwrites them. A second
  // call before that reply replaces the waiting fight.
  settling_ = Settling{challenged, rank_, opponentId};
  bestBeforeFight_ = topRank_;
}

void ArenaInfo::settleResult() {
  if (!settling_) return;
  // Taking the value out empties the optional, so a fight is settled once and later info replies
  // leave the result alone.
  const Settling fight = *std::exchange(settling_, std::nullopt);
  // The player stands where the server says. Only when he took the challenged place were the places exchanged, and
  // the one beaten holds the place that the player left; otherwise he is shown where the server offers him, if it
  // does, and with no rank when it does not.
  retLeftData_.rank = rules::clampTo<uint16_t>(rank_);
  // With 50 held and 40 challenged, a reply of rank 40 shows the player going from 50 to 40 and
  // the opponent from 40 to 50. If the reply says 50, the opponent's new rank comes from the
  // opponents list instead.
  if (rank_ == fight.challenged) {
    retRightData_.rank = rules::clampTo<uint16_t>(fight.held);
  } else {
    const ArenaUserVO* beaten = getUserByRoleId(fight.opponentId);
    retRightData_.rank = beaten ? rules::clampTo<uint16_t>(beaten->getRank()) : 0;
  }
  retLeftData_.oldRank = rules::clampTo<uint16_t>(fight.held);
  retRightData_.oldRank = rules::clampTo<uint16_t>(fight.challenged);
}

void ArenaInfo::setPKRecords(const msg::arena::MessageGetPKRecordsResponse& reply) {
  records_.clear();
  for (const auto& fight : reply.records()) {
    ArenaPKRecordVO& record = appendNew(records_);
    record.setRoleId(fight.roleid());
    record.setRoleName(fight.rolename());
    record.setLevel(fight.level());
    record.setLeader(fight.leader());
    record.setMethod(fight.method());
    record.setResult(fight.result());
    record.setTimestamp(fight.timestamp());
    record.setRankchg(fight.rankchg());
    record.setReportid(fight.reportid());
  }
}

void ArenaInfo::setBuyTimes(const msg::arena::MessageBuyPKTimesResponse& reply) { buyTimes_ = reply.times(); }

void ArenaInfo::parseDanRewards(const msg::arena::MessageDanRewardsNotify& notice) {
  dan_ = notice.dan();
  danRewards_ = InfoUtil::proResources(notice.rewards());
}

// Bought fights lapse together with the used ones, which leaves the free fights; the cool-down
// runs on.
void ArenaInfo::onCrossDay() { pkTimes_ = buyTimes_ = 0; }

bool ArenaInfo::isUpgrade() const {
  const rules::GroupRank standing = convertRank2GroupRank();
  const auto* group = cfgRow<ArenaCfg>(standing.groupId);
  // Without a config row for the group there is no promotion zone, and the answer is false.
  return group && std::cmp_less_equal(standing.groupRank, group->getPromotion());
}

bool ArenaInfo::hasFightsLeft() const { return getFightsLeft() > 0; }

// Widened to signed 64 bits first, so that 5 free, 2 bought and 8 used give -1 instead of wrapping
// round to a huge count.
int64_t ArenaInfo::getFightsLeft() const { return int64_t{getFreeFightTimes()} + buyTimes_ - pkTimes_; }

bool ArenaInfo::canPlayArena() const { return inited_ && hasFightsLeft() && cdTime_ <= lumo::TimeUtil::getTimestamp(); }

int ArenaInfo::getFreeFightTimes() const { return rules::optionInt("challengeTimes"); }

int ArenaInfo::getMaxBuyTimes() const { return rules::vipValue(player().getVipLv(), &VipCfg::getArenabuytimes); }

bool ArenaInfo::canCleanCooltime() const { return rules::vipGrants(player().getVipLv(), &VipCfg::getCleararenacd); }

int ArenaInfo::getFirstOpenCleanCD() const { return rules::firstVipLevelWith(&VipCfg::getCleararenacd); }

bool ArenaInfo::doBuyFightCount() {
  // Buying is open only once no fights are left. std::cmp_less compares the unsigned count with
  // the signed limit by value, so a negative limit would not turn into a large one.
  if (!hasFightsLeft() && std::cmp_less(buyTimes_, getMaxBuyTimes())) return true;
  commonTips_ = arenaLabel(hasFightsLeft() ? "challengeTimesLimit" : "buyTimesLimit");
  return false;
}

const std::string& ArenaInfo::getFmtStrBuyTips(int& price, int& bought, int& max) {
  price = rules::arenaFightPrice(buyTimes_);
  bought = static_cast<int>(buyTimes_);
  max = getMaxBuyTimes();
  // The returned reference is the shared tip itself, so its text changes with the next tip.
  return commonTips_ = formatText(arenaLabel("buyTimesTips"), price);
}

ArenaInfo::PanelType ArenaInfo::popPanel() {
  // front and pop_front on an empty deque are undefined, hence the early return.
  if (panels_.empty()) return PanelType::None;
  const PanelType oldest = panels_.front();
  panels_.pop_front();
  return oldest;
}

}  // namespace velmora
