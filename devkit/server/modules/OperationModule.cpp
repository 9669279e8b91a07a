#include <algorithm>
#include <ctime>
#include <set>
#include <utility>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Rewards.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/modules/Modules.h"
#include "operation.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace operation = msg::operation;

// The monthly sign-in. The month's list of days is chosen by the month itself (the tables' groups take turns), and
// the gifts for days signed in total come in cycles: once every gift of a cycle is taken, the next cycle begins.

/// Months since 1970, by the local calendar.
uint32_t monthOf(int64_t time) {
  const std::time_t moment = time;
  std::tm local{};
  localtime_r(&moment, &local);
  return static_cast<uint32_t>((local.tm_year + 1900 - 1970) * 12 + local.tm_mon);
}

template <class Record>
uint32_t highestGroup() {
  int highest = 1;
  for (const Record* row : cfgRows<Record>()) highest = std::max(highest, row->getGroup());
  return static_cast<uint32_t>(highest);
}

template <class Record>
std::vector<const Record*> rowsOfTurn(uint32_t counter) {
  return rules::rowsWhere(&Record::getGroup, static_cast<int>(counter % highestGroup<Record>() + 1), cfgRows<Record>());
}

uint32_t daysPerCycle() {
  int highest = 1;
  for (const CheckinTotalsigninCfg* row : cfgRows<CheckinTotalsigninCfg>()) highest = std::max(highest, row->getDays());
  return static_cast<uint32_t>(highest);
}

bool signedToday(const saved::SignIn& state) {
  return state.last_time() != 0 && dayOf(state.last_time()) == dayOf(now());
}

uint32_t daysThisMonth(const saved::SignIn& state) { return state.month() == monthOf(now()) ? state.days() : 0; }

void fillSignIn(const saved::SignIn& state, operation::SigninInfo& info) {
  info.set_totaldays(state.total_days());
  info.set_doublestate(signedToday(state) && state.double_taken() ? 1 : 0);
  info.set_signintime(static_cast<uint64_t>(state.last_time()));
  info.set_signindays(daysThisMonth(state));
  info.set_groups(monthOf(now()));
}

/// The gifts of the cycle taken, as far as the cycle's rows name them.
void fillTotal(const saved::SignIn& state, operation::TotalSigninReward& info) {
  info.set_groups(state.cycle());
  std::set<uint32_t> days;
  for (const CheckinTotalsigninCfg* gift : rowsOfTurn<CheckinTotalsigninCfg>(state.cycle()))
    days.insert(static_cast<uint32_t>(gift->getDays()));
  ListRoom room(info);
  listKnown(room, state.drawn(), *info.mutable_drawrecords(), [&days](uint32_t day) { return days.contains(day); });
}

void getSignIn(Call& call) {
  const saved::SignIn& state = call.player().data.sign_in();
  operation::MessageQuerySigninInfoResponse reply;
  fillSignIn(state, *reply.mutable_info());
  fillTotal(state, *reply.mutable_rewardinfo());
  call.send(reply);
}

/// The first signing of a day gives the day's reward, twice on a double day to a player of its VIP level; a second
/// signing on a double day gives the double share to one who has reached that level since.
void signIn(Call& call) {
  Player& player = call.player();
  saved::SignIn& state = *player.data.mutable_sign_in();
  const bool again = signedToday(state);
  const uint32_t day = daysThisMonth(state) + (again ? 0 : 1);
  const std::vector<const CheckinSigninCfg*> month = rowsOfTurn<CheckinSigninCfg>(monthOf(now()));
  const auto* const* found = rules::findBy(month, static_cast<int>(day), &CheckinSigninCfg::getCheck_id);
  const CheckinSigninCfg* row = found ? *found : nullptr;
  require(row != nullptr, operation::eErrorcodeOperation_SigninNotOpen);
  const std::vector<PrizeRes> rewards = rules::readRewards(row->getReward());
  require(rewards.size() == 1, operation::eErrorcodeOperation_SigninConfigError);

  const std::vector<int>& vip = row->getVip();
  const bool doubleDay = vip.size() >= 2;
  const bool reached = doubleDay && std::cmp_greater_equal(player.vipLevel(), vip.front());
  require(!again || (doubleDay && !state.double_taken() && reached), operation::eErrorcodeOperation_SigninHasGot);

  Goods grant = rewards;
  if (!again) {
    state.set_days(day);
    state.set_month(monthOf(now()));
    state.set_total_days(state.total_days() + 1);
    state.set_last_time(now());
    state.set_double_taken(false);
    if (reached) grant.push_back(rewards.front());
  }
  if (reached) state.set_double_taken(true);
  spendAndGrant(call, {.grant = grant});

  operation::MessageSigninResponse reply;
  fillSignIn(state, *reply.mutable_info());
  call.send(reply);
}

/// Takes the gift of a cycle that needs `day` days, once enough days are signed.
void takeTotalGift(Call& call, const operation::MessageGetTotalSigninRewardRequest& request) {
  saved::SignIn& state = *call.player().data.mutable_sign_in();
  const std::vector<const CheckinTotalsigninCfg*> gifts = rowsOfTurn<CheckinTotalsigninCfg>(state.cycle());
  const auto* const* found = rules::findBy(gifts, static_cast<int>(request.day()), &CheckinTotalsigninCfg::getDays);
  const CheckinTotalsigninCfg* gift = found ? *found : nullptr;
  require(gift != nullptr, operation::eErrorcodeOperation_TotalSigninInvalidDay);
  require(!rules::contains(state.drawn(), request.day()), operation::eErrorcodeOperation_SigninHasGot);
  // Reckoned wide: a cycle saved far beyond those signed must not wrap round to one that needs no days.
  require(uint64_t{state.total_days()} >= uint64_t{request.day()} + uint64_t{state.cycle()} * daysPerCycle(),
          operation::eErrorcodeOperation_TotalSigninInvalidDay);

  state.add_drawn(request.day());
  if (std::cmp_greater_equal(state.drawn_size(), gifts.size())) {
    state.set_cycle(state.cycle() + 1);
    state.clear_drawn();
  }
  spendAndGrant(call, {.grant = rules::readRewards(gift->getReward())});

  operation::MessageGetTotalSigninRewardResponse reply;
  fillTotal(state, *reply.mutable_rewardinfo());
  call.send(reply);
}

}  // namespace

void addOperationRoutes(Routes& routes) {
  routes.add(eMessageOperation_QuerySigninInfo_C, getSignIn);
  routes.add(eMessageOperation_Signin_C, signIn);
  routes.add(eMessageOperation_GetTotalSigninReward_C, takeTotalGift);
}

VELMORA_SERVER_ROUTES(addOperationRoutes);

}  // namespace server
