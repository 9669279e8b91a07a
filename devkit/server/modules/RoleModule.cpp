#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/Prices.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/modules/Modules.h"
#include "role.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace role = msg::role;

void listFeatures(Call& call) {
  role::MessageGetOpenSystemResponse reply;
  *reply.mutable_systemid() = call.player().data.features();
  call.send(reply);
}

void listDailyCounts(Call& call, const role::MessageDailyDoTimesRequest& request) {
  role::MessageDailyDoTimesResponse reply;
  for (const auto& [key, count] : call.player().data.daily()) {
    if (key >> 32 != static_cast<uint64_t>(request.type())) continue;
    auto& entry = *reply.add_times();
    entry.set_type(request.type());
    entry.set_id(static_cast<uint32_t>(key));
    entry.set_times(count);
  }
  call.send(reply);
}

void buyStrength(Call& call) {
  Player& player = call.player();
  const uint32_t bought = player.today(msg::eDoneType_BuyStrength);
  require(std::cmp_less(bought, player.vip().getPhysicalbuytimes()), role::eErrorcodeRole_BuyStrengthTimes);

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
