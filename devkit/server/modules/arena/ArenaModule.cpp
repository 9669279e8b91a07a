// The arena: a ladder of places, held by invented contenders and by roles, cut into groups by the arena table. A role
// takes the foot of the ladder when it first looks, challenges the opponents that its standing offers, and takes the
// place of one it beats; the battle is believed only when its replay confirms it.

#include <algorithm>
#include <optional>

#include "Classes/battle/sim/BattleEntry.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/ArenaRules.h"
#include "Classes/model/rules/HeroRules.h"
#include "Classes/model/rules/NameRules.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/model/rules/VipRules.h"
#include "arena.pb.h"
#include "battle.pb.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/QuestGoals.h"
#include "devkit/server/modules/arena/Contenders.h"
#include "devkit/server/modules/battle/CombatGroups.h"
#include "devkit/server/modules/battle/Duels.h"

namespace server {
namespace {

using namespace velmora;
namespace arena = msg::arena;
namespace battle = msg::battle;
using Record = arena::MessageGetPKRecordsResponse::PKRecord;

/// Seconds between two challenges.
constexpr int64_t kCoolDown = 600;
constexpr int kOpponents = 5;
constexpr int kKeptRecords = 20;
// These numbers are saved in the players' records and sent to the client as they stand, so old
// records keep their meaning only while the values stay the same.
constexpr uint32_t kAttacked = 1, kDefended = 2;
constexpr uint32_t kWon = 1, kLost = 2;

saved::Arena& arenaOf(Player& player) { return *player.data.mutable_arena(); }

/// The player's place, taking the foot of the ladder on the first call.
uint32_t placeOf(Call& call) {
  // A role gets a row of its own behind both the contenders and the last written place: 151 on an
  // untouched ladder, 154 when the last place is 153. Since this can write to the ladder and set
  // the top rank, handlers call it before they read the standing.
  Database& ladder = call.world.database();
  const uint64_t self = call.player().data.id();
  if (const uint32_t place = ladder.placeOf(self)) return place;
  const uint32_t place = std::max(kContenders, ladder.lastPlace()) + 1;
  ladder.setHolder(place, self);
  saved::Arena& standing = arenaOf(call.player());
  if (standing.top_rank() == 0) standing.set_top_rank(place);
  return place;
}

// The qualified name reaches the ladder's own lookup, which falls back to the first contender of a
// place. The result is 0 when nobody holds it.
uint64_t holderAt(Call& call, uint32_t place) { return server::holderAt(call.world.database(), place); }

/// Someone of the ladder as he stands now: a contender, a role on line, or a saved role.
std::optional<Player> rivalOf(Call& call, uint64_t roleId) {
  // The result is a copy, so changes to it reach nobody. The order matters: contenders are made up
  // and not loaded, and a player held by a session is preferred to the saved row.
  if (const Player* contender = findContender(roleId)) return *contender;
  if (roleId == call.player().data.id()) return call.player();
  if (const Session* session = call.world.findSession(roleId); session && session->player) return *session->player;
  if (std::optional<saved::Player> saved = call.world.database().load(roleId)) return Player{std::move(*saved)};
  return std::nullopt;
}

/// The places offered from `place`: the nearest above it and four more, spread wider further down; at the top, those
/// below.
std::vector<uint32_t> offeredPlaces(uint32_t place) {
  // Place 151 has step 1 + 3 = 4 and is offered 134, 138, 142, 146 and 150. Place 3 has step 1,
  // finds only 2 and 1 above it, and is filled up with 4, 5 and 6.
  const uint32_t step = 1 + place / 50;
  std::vector<uint32_t> places;
  // The condition keeps every place pushed at 1 or more, so the unsigned subtraction cannot wrap.
  // Place 1 gets nothing here and is offered 2 to 6 by the next loop.
  for (uint32_t k = 0; k < kOpponents && place > 1 + k * step; ++k) places.push_back(place - 1 - k * step);
  for (uint32_t below = place + 1; places.size() < kOpponents; ++below) places.push_back(below);
  std::ranges::sort(places);
  return places;
}

void describe(const Player& rival, uint32_t place, arena::MessageGetArenaInfoResponse::Opponent& opponent) {
  opponent.set_roleid(rival.data.id());
  opponent.set_rolename(rules::shownName(rival.data.name()));
  opponent.set_leader(rival.data.leader());
  opponent.set_level(rival.level());
  opponent.set_battlepoint(battlePointOf(rival));
  opponent.set_rank(place);
  const saved::Arena& standing = rival.data.arena();
  // A standing without a top rank, such as a contender's, shows the present place. Otherwise the
  // better, that is smaller, of the two is shown.
  opponent.set_toprank(standing.top_rank() == 0 ? place : std::min(place, standing.top_rank()));
  opponent.set_wincount(standing.wins());
  int position = 0;
  for (const uint32_t heroId : rival.seats()) {
    // Counted before the hero is looked up, so a seat without a known hero still uses up its
    // number: heroes in the first and third seats are sent as positions 1 and 3.
    ++position;
    const Hero* hero = rival.findHero(heroId);
    if (!hero) continue;
    auto& entry = *opponent.add_formation();
    entry.set_heroid(hero->heroid());
    entry.set_star(hero->star());
    entry.set_level(rules::heroLevelAt(hero->exp()).level);
    entry.set_quality(hero->quality());
    entry.set_position(static_cast<uint32_t>(position));
  }
}

// The daily base from the options plus the fights bought today. With a base of 5 and 2 bought, the
// seventh fight is still allowed and the eighth is not.
uint32_t fightsAllowed(const Player& player) {
  return rules::optionCount("challengeTimes") + player.today(msg::eDoneType_BuyArenaTimes);
}

// Null when the arena table has no row for the group, so callers test it before reading rewards or
// promotion limits.
const ArenaCfg* groupRow(uint32_t place) {
  return cfgRow<ArenaCfg>(static_cast<int>(rules::arenaGroupOf(place).groupId));
}

/// The rewards of a group reached, told once, with the standing that follows the battle.
void announcePromotion(Call& call) {
  saved::Arena& standing = arenaOf(call.player());
  // Set by endArenaBattle when a won place lies in a better group; 0 means that there is nothing
  // to tell. It is cleared before the rewards are granted, so the next look at the standing does
  // not grant them again.
  const uint32_t group = standing.promoted_to();
  if (group == 0) return;
  standing.clear_promoted_to();
  Goods rewards;
  // A group without a row or without a promotion reward is still announced, with an empty list.
  if (const ArenaCfg* row = cfgRow<ArenaCfg>(static_cast<int>(group)); row && row->getPromotionreward() > 0)
    rewards = spendAndGrant(
        call, {.grant = {{CommonResourceType::Pack, static_cast<uint32_t>(row->getPromotionreward()), 1}}});
  arena::MessageDanRewardsNotify notice;
  notice.set_dan(group);
  listGoods(rewards, *notice.mutable_rewards());
  call.sendLast(notice);
}

void getStanding(Call& call) {
  // Must come first: on a role's first look it takes the place and sets the top rank that the
  // reply reads below.
  const uint32_t place = placeOf(call);
  Player& player = call.player();
  saved::Arena& standing = arenaOf(player);
  arena::MessageGetArenaInfoResponse reply;
  reply.set_rank(place);
  reply.set_toprank(standing.top_rank());
  reply.set_wincount(standing.wins());
  reply.set_pktimes(player.today(msg::eDoneType_ArenaPK));
  reply.set_buytimes(player.today(msg::eDoneType_BuyArenaTimes));
  // The cool down is sent as the time at which it ends, not as the seconds left, and it may
  // already lie in the past.
  reply.set_cdtime(static_cast<uint64_t>(std::max<int64_t>(0, standing.cool_down())));
  // The list is rebuilt on every look, and challenge accepts only ids found in it. Opponents from
  // an earlier look stop being valid here unless they are offered again.
  standing.clear_offered();
  for (const uint32_t offered : offeredPlaces(place)) {
    const uint64_t holder = holderAt(call, offered);
    std::optional<Player> rival = holder ? rivalOf(call, holder) : std::nullopt;
    // A place that nobody holds, or whose holder cannot be found, is left out, so the client may
    // get fewer than five opponents.
    if (!rival) continue;
    describe(*rival, offered, *reply.add_opponents());
    standing.add_offered(holder);
  }
  announcePromotion(call);
  call.send(reply);
}

void getRecords(Call& call) {
  arena::MessageGetPKRecordsResponse reply;
  ListRoom room(reply);
  for (const Record& record : call.player().data.arena().records()) {
    Record shown = record;
    shown.set_rolename(rules::shownName(record.rolename()));
    // A record that the room refuses is skipped without ending the loop, so later ones are still
    // tried.
    if (!room.take(shown)) continue;
    *reply.add_records() = std::move(shown);
  }
  call.send(reply);
}

void clearCoolDown(Call& call) {
  Player& player = call.player();
  saved::Arena& standing = arenaOf(player);
  // The checks stand before the payment: clearing a cool down that has already ended is refused
  // and costs nothing. The cool down itself is reset only once the price is paid.
  require(standing.cool_down() > now(), arena::eErrorcodeArena_CantClearCD);
  require(rules::vipGrants(player.vipLevel(), &VipCfg::getCleararenacd), arena::eErrorcodeArena_ViplevelLimit);
  const rules::ClearingPrice price = rules::arenaClearingPrice();
  spendAndGrant(call, {.spend = {amountOf(price.currency, price.amount)},
                       .shortage = arena::eErrorcodeArena_ClearNotEnoughMoney});
  standing.set_cool_down(0);
  arena::MessageClearPKCDResponse reply;
  reply.set_cdtime(0);
  call.send(reply);
}

/// One fight at a time, and only once the day's allowance is used up.
void buyFight(Call& call, const arena::MessageBuyPKTimesRequest& request) {
  Player& player = call.player();
  require(request.times() == 1, arena::eErrorcodeArena_BuyOneTimes);
  const uint32_t bought = player.today(msg::eDoneType_BuyArenaTimes);
  // The comparison works across signed and unsigned types, so a negative limit in the table allows
  // no purchase instead of turning into a huge number.
  require(std::cmp_less(bought, player.vip().getArenabuytimes()), arena::eErrorcodeArena_BuyTimesLimit);
  require(player.today(msg::eDoneType_ArenaPK) >= fightsAllowed(player), arena::eErrorcodeArena_CantBuytimes);
  // The price depends on the number bought before this one, so the first purchase of a day is
  // priced at 0 bought. It has to be read before countToday raises the count, which becomes the
  // number in the reply.
  const auto price = static_cast<uint32_t>(std::max(0, rules::arenaFightPrice(bought)));
  spendAndGrant(call,
                {.spend = {amountOf(Property::Money, price)}, .shortage = arena::eErrorcodeArena_BuyNotEnoughMoney});
  arena::MessageBuyPKTimesResponse reply;
  reply.set_times(player.countToday(msg::eDoneType_BuyArenaTimes));
  call.send(reply);
}

// Opens a battle for a place in one of two ways. A promotion aims at the group above and is free
// of the daily count and the cool down; an ordinary challenge names one of the opponents offered
// by getStanding. Nobody moves here: endArenaBattle changes the ladder once the result is
// confirmed.
void challenge(Call& call, const battle::MessageChallengeRequest& request) {
  const uint32_t place = placeOf(call);
  Player& player = call.player();
  saved::Arena& standing = arenaOf(player);
  uint32_t target = 0;
  if (request.method() == battle::MessageChallengeRequest::eMethod_Promote) {
    // A role near enough to the head of its group aims past that head: place 23, standing third in
    // its group, gets target 20. When rank and group rank are equal there is no place above to aim
    // at, and the promotion is refused.
    const rules::GroupRank group = rules::arenaGroupOf(place);
    const ArenaCfg* row = groupRow(place);
    require(row && group.groupRank <= static_cast<uint32_t>(std::max(0, row->getPromotion())) &&
                group.rank > group.groupRank,
            battle::eErrorcodeBattle_ArenaCantPromote);
    target = place - group.groupRank;  // the foot of the group above
  } else {
    require(player.today(msg::eDoneType_ArenaPK) < fightsAllowed(player), battle::eErrorcodeBattle_ChallengeNoTimes);
    require(standing.cool_down() <= now(), battle::eErrorcodeBattle_ChallengeInCD);
    target = request.place();
    // The opponent must have been offered at the last look and must still hold the named place. If
    // someone else has taken it since, the client has to fetch the standing again.
    require(target != place && std::ranges::find(standing.offered(), request.roleid()) != standing.offered().end() &&
                holderAt(call, target) == request.roleid(),
            battle::eErrorcodeBattle_CantChallengePlace);
  }
  // A promotion has not looked at the holder yet, so an empty place or a missing player is caught
  // here for both ways.
  const uint64_t holder = holderAt(call, target);
  std::optional<Player> rival = holder ? rivalOf(call, holder) : std::nullopt;
  require(rival.has_value(), battle::eErrorcodeBattle_ChallengeCantFoundRecord);

  const saved::OpenBattle& opened = openDuel(call, EnumBattleType::Arena, kArenaZone, combatGroupOf(*rival),
                                             battle::eErrorcodeBattle_ChallengeInnerError);
  // Counted only after the duel has opened, so a refusal above costs neither a fight nor a cool
  // down. The fight is spent at the start, and giving the battle up does not return it.
  if (request.method() != battle::MessageChallengeRequest::eMethod_Promote) {
    player.countToday(msg::eDoneType_ArenaPK);
    standing.set_cool_down(now() + kCoolDown);
  }
  // endArenaBattle reads place, opponent and kind of fight from here, not from the client's
  // report. It needs the holder as he was now, to notice if the place changes hands during the
  // battle.
  standing.set_challenged(target);
  standing.set_opponent(holder);
  standing.set_promoting(request.method() == battle::MessageChallengeRequest::eMethod_Promote);
  battle::MessageChallengeResponse reply;
  dealSeeds(opened, reply);
  *reply.mutable_self() = opened.own();
  *reply.mutable_other() = opened.other();
  reply.set_place(target);
  call.send(reply);
}

// Describes one fight from the side of the role that keeps the record, so `other` is the opposite
// side. Attacker and defender store the same number of places; method and result tell which way
// each of them moved.
Record recordOf(const Player& other, uint32_t method, uint32_t result, uint32_t places) {
  Record record;
  record.set_roleid(other.data.id());
  record.set_rolename(rules::shownName(other.data.name()));
  record.set_level(other.level());
  record.set_leader(other.data.leader());
  record.set_method(method);
  record.set_result(result);
  record.set_timestamp(static_cast<uint64_t>(now()));
  record.set_rankchg(places);
  record.set_reportid(0);
  return record;
}

void keep(saved::Arena& standing, Record record) {
  auto& records = *standing.mutable_records();
  *records.Add() = std::move(record);
  // New records go to the end, so the surplus is cut from the front: with 21 records the oldest
  // one goes.
  if (records.size() > kKeptRecords) records.DeleteSubrange(0, records.size() - kKeptRecords);
}

/// A defender who is a role hears of the fight in his records, on line or not.
void tellDefender(Call& call, uint64_t defender, Record record) {
  // Contenders keep no records. For a role, the lambda runs with the defender's own call, so
  // arenaOf reaches his standing and not the attacker's. It borrows the local record and moves it
  // out, so it can run only once and only before this function returns.
  if (isContender(defender)) return;
  call.world.join(call, defender, [&record](Call& defending) { keep(arenaOf(defending.player()), std::move(record)); });
}

void endArenaBattle(Call& call, const saved::OpenBattle&, EnumBattleResult result,
                    battle::MessageBattleResultResponse& reply) {
  Player& player = call.player();
  saved::Arena& standing = arenaOf(player);
  // Copied out before the fields are cleared below. The clearing comes before the early return, so
  // a finished challenge is not settled a second time.
  const uint32_t target = standing.challenged();
  const uint64_t holder = standing.opponent();
  const bool promotion = standing.promoting();
  // Won or lost, like the day's fights: a promotion is none of them, nor is a battle given up.
  if (!promotion) countForQuests(player, QuestGoal::ArenaFights);
  standing.clear_challenged();
  standing.clear_opponent();
  standing.clear_promoting();
  std::optional<Player> rival = target && holder ? rivalOf(call, holder) : std::nullopt;
  if (!rival) return;
  // Read afresh, because the role may have been pushed to another place since it opened the
  // challenge.
  const uint32_t place = placeOf(call);
  const bool won = result == EnumBattleResult::Win;
  // Places that changed hands while the battle was fought stay as they now are.
  const bool stillThere = holderAt(call, target) == holder;
  // Places move only for a win over an opponent who still stands at a better place. From 40
  // against 35 this gives 5; a target of 43, or one that has changed hands, gives 0 and leaves the
  // ladder alone.
  const uint32_t gained = won && stillThere && target < place ? place - target : 0;
  if (gained > 0) {
    Database& ladder = call.world.database();
    // The two swap: the winner takes the target and the beaten holder gets the winner's old place.
    // A beaten contender is thereby written down at his new place, and holderAt then no longer
    // counts him at his first one.
    ladder.setHolder(target, player.data.id());
    ladder.setHolder(place, holder);
    if (standing.top_rank() == 0 || target < standing.top_rank()) standing.set_top_rank(target);
    const uint32_t before = rules::arenaGroupOf(place).groupId, after = rules::arenaGroupOf(target).groupId;
    // A smaller group id is a better group. The reward is only noted here, and announcePromotion
    // hands it out at the next look at the standing.
    if (after < before) standing.set_promoted_to(after);
  }
  // A promotion fight moves places and may note a group reached, but it adds no win, victory
  // reward or record.
  if (promotion) return;
  if (won) {
    standing.set_wins(standing.wins() + 1);
    // The victory reward follows the group of the place held after the fight, so a win that
    // crosses into a better group is paid by that group's row.
    if (const ArenaCfg* row = groupRow(gained > 0 ? target : place); row && row->getVictoryreward() > 0) {
      const Goods rewards = spendAndGrant(
          call, {.grant = {{CommonResourceType::Pack, static_cast<uint32_t>(row->getVictoryreward()), 1}}});
      listGoods(rewards, *reply.mutable_basic());
    }
  }
  keep(standing, recordOf(*rival, kAttacked, won ? kWon : kLost, gained));
  tellDefender(call, holder, recordOf(player, kDefended, won ? kLost : kWon, gained));
}

// Registers the handler while static objects are built; reportResult then finds it by battle type.
const ModeEnd arenaEnd(EnumBattleType::Arena, endArenaBattle);

}  // namespace

void addArenaRoutes(Routes& routes) {
  routes.add(eMessageArena_ArenaInfo_C, getStanding);
  routes.add(eMessageArena_PKRecords_C, getRecords);
  routes.add(eMessageArena_ClearPKCD_C, clearCoolDown);
  routes.add(eMessageArena_BuyPKTimes_C, buyFight);
  routes.add(eMessageBattle_Challenge_C, challenge);
  routes.ladderFoot = {.places = kContenders, .holds = isContender};
}

VELMORA_SERVER_ROUTES(addArenaRoutes);

}  // namespace server
