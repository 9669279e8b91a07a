/*
 * Answers three requests about the player's own state: which features are open, how often things
 * were done today, and the purchase of strength for money. The two listings only read the player
 * and fill their replies through a ListRoom. The purchase is held to a daily limit set by the VIP
 * level and raises the day's count once the deal is done.
 */
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Prices.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/core/Records.h"
#include "devkit/server/modules/Modules.h"
#include "role.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace role = msg::role;

void listFeatures(Call& call) {
  role::MessageGetOpenSystemResponse reply;
  ListRoom room(reply);
  const std::set<uint32_t> known = knownFeatures();
  listKnown(room, call.player().data.features(), *reply.mutable_systemid(),
            [&known](uint32_t feature) { return known.contains(feature); });
  call.send(reply);
}

void listDailyCounts(Call& call, const role::MessageDailyDoTimesRequest& request) {
  // By what they count, so that those listed are the same each time; a level's counts are of the levels of the tables.
  std::vector<std::pair<uint32_t, uint32_t>> counts;
  for (const auto& [key, count] : call.player().data.daily()) {
    // The key packs two numbers, the type in the upper 32 bits and the subject in the lower:
    // 0x300000007 is type 3, subject 7, and the cast below keeps the 7.
    if (key >> 32 != static_cast<uint64_t>(request.type())) continue;
    const auto subject = static_cast<uint32_t>(key);
    if (request.type() == msg::eDoneType_Level && !cfgRow<AreaZoneCfg>(static_cast<int>(subject))) continue;
    counts.emplace_back(subject, count);
  }
  // Sorting comes before the reply is filled, so a full reply drops the highest subjects and not
  // an arbitrary few.
  std::ranges::sort(counts);
  role::MessageDailyDoTimesResponse reply;
  ListRoom room(reply);
  for (const auto& [subject, count] : counts) {
    role::MessageDailyDoTimesResponse::DoneTimes entry;
    entry.set_type(request.type());
    entry.set_id(subject);
    entry.set_times(count);
    if (room.take(entry)) *reply.add_times() = std::move(entry);
    if (room.full()) break;
  }
  call.send(reply);
}

void buyStrength(Call& call) {
  Player& player = call.player();
  const uint32_t bought = player.today(msg::eDoneType_BuyStrength);
  require(std::cmp_less(bought, player.vip().getPhysicalbuytimes()), role::eErrorcodeRole_BuyStrengthTimes);

  // The price goes by the purchases made before this one: the first of the day costs
  // strengthPrice(0). The count is raised only after the deal, while the reply is filled.
  const uint32_t price = rules::strengthPrice(bought);
  spendAndGrant(call,
                {.spend = {amountOf(Property::Money, price)},
                 .shortage = role::eErrorcodeRole_BuyStrNotEnough,
                 .grant = {amountOf(Property::Strength, CfgMgr::getInstance()->getGameOptionInt("StrengthNum"))}});
  role::MessageBuyStrengthResponse reply;
  reply.set_money(price);
  reply.set_times(player.countToday(msg::eDoneType_BuyStrength));
  call.send(reply);
}

}  // namespace

void addRoleRoutes(Routes& routes) {
  routes.add(eMessageRole_GetOpenSystem_C, listFeatures);
  routes.add(eMessageRole_DailyDoTimes_C, listDailyCounts);
  routes.add(eMessageRole_BuyStrength_C, buyStrength);
}

VELMORA_SERVER_ROUTES(addRoleRoutes);

}  // namespace server
