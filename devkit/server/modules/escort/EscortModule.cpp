// The escort: the player's own cargo, whose quality is raised by refreshes and whose guards are inspired, sails for the
// minutes of its quality and pays by the robberies it suffered; the cargos of others, real or invented, are found by
// scouting and robbed in a battle against their owners, who may take revenge with a friend's help.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/base/ViewFunc.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/BagRules.h"
#include "Classes/model/rules/HeroRules.h"
#include "Classes/model/rules/NameRules.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "battle.pb.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/Kept.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/QuestGoals.h"
#include "devkit/server/modules/arena/Contenders.h"
#include "devkit/server/modules/battle/CombatGroups.h"
#include "devkit/server/modules/battle/Duels.h"
#include "escort.pb.h"
#include "utils.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace escort = msg::escort;
namespace battle = msg::battle;

// These name counters of the day, read with today and raised with countToday; the count so far
// also sets the price of the next scouting or inspire.
constexpr uint32_t kScouts = kCargoScouts;
constexpr uint32_t kHelpsGiven = kEscortHelpsGiven;
constexpr auto kInspires = static_cast<uint32_t>(msg::eDoneType_EscortInspireTimes);

// Quality picks the voyage's length, the refresh chances and the reward row. A saved 0 means that
// it was never set, and is lifted to the lowest.
constexpr uint32_t kLowestQuality = 1;
constexpr uint32_t kHighestQuality = 5;
constexpr uint32_t kIdle = 0;
constexpr uint32_t kUnderWay = 1;
// The outcome as stored in a robbery record; revenge accepts only a record that the robber won.
constexpr uint32_t kRobberWon = 1;
constexpr uint32_t kRobberLost = 2;
/// How many voyages and revenges one friend may help with a day.
constexpr uint32_t kHelpsADay = 2;
// Bounds both what one scouting saves and what is looked up again from the saved list.
constexpr int kCargosFound = 5;
constexpr int kOneInTenThousand = 10000;

// The invented owners are contenders of the arena, who sail one voyage after another with a rest between.
constexpr uint32_t kFirstSailor = 40;
// With the first at 40, the sailors are the contenders numbered 40 to 51.
constexpr uint32_t kSailors = 12;
// Added to the voyage to make a sailor's full period; during these seconds his cargo is not at
// sea.
constexpr int64_t kRestSeconds = 240;

// The handlers reach their own escort through here, because the first touch on a new day empties
// the records and the help list. Status, voyage and found cargos outlive the change of day, so a
// cargo under way is not lost at midnight.
saved::Escort& escortOf(Player& player) {
  saved::Escort& own = *player.data.mutable_escort();
  if (own.quality() == 0) own.set_quality(kLowestQuality);
  if (own.day() != player.data.day()) {  // the records and the help list are the day's
    own.set_day(player.data.day());
    own.clear_records();
    own.clear_helped();
  }
  return own;
}

// Widened before the multiplication, and a negative number of minutes counts as 0. A length of 0
// means that the quality has no voyage: startEscort refuses it and inventedCargo invents nothing.
int64_t voyageSeconds(uint32_t quality) { return int64_t{std::max(0, rules::escortMinutes(quality))} * 60; }

// Each request handler asks this first and refuses with a code of its own.
bool feature(const Player& player) { return player.hasFeature(static_cast<uint32_t>(ViewFunc::Escort)); }

/// The goods of a cargo robbed that many times, and of one robbery.
const EscortRewardCfg* rewardRow(uint32_t level, uint32_t quality) { return rules::escortRewardRow(level, quality); }

// Two robberies or more pay the same, lowest row, so a higher robbery limit would not need another
// case here.
Goods arrivalGoods(const EscortRewardCfg& row, uint32_t robbed) {
  switch (robbed) {
    case 0: return rules::rewardsOf(row.getRewardall());
    case 1: return rules::rewardsOf(row.getRewardone());
    default: return rules::rewardsOf(row.getRewardtwo());
  }
}

/// Whether the stacks in the bag fill every one of its places, as the bag's list counts them.
bool bagIsFull(const Player& player) {
  size_t filled = 0;
  for (const Item& item : player.data.items()) {
    if (item.base().place() != kPlaceBag) continue;
    // An item without a table row is still counted, with 0 passed as its stack size.
    const ItemCfg* row = cfgRow<ItemCfg>(item.base().baseid());
    filled += rules::placesFilled(item.base().count(), row ? row->getNum() : 0);
    if (filled >= rules::kBagPlaces) return true;
  }
  return false;
}

// Serves protobuf lists and vectors alike by a plain search from the front, which suits the short
// lists kept here.
template <class List, class Value>
bool holds(const List& list, const Value& value) {
  return std::ranges::find(list, value) != list.end();
}

// A cargo at sea, whoever owns it.

struct Cargo {
  uint64_t owner = 0;
  uint64_t helper = 0;
  std::string name;
  // The two levels part when the owner rises during the voyage; rewards go by the one he set out
  // with.
  uint32_t level = 0;       ///< the owner's now
  uint32_t cargoLevel = 0;  ///< the owner's when it set out
  uint32_t leader = 0;
  uint32_t power = 0;
  uint32_t quality = kLowestQuality;
  uint32_t buffLevel = 0;
  int64_t start = 0;
  uint32_t robbed = 0;
  // Built from the owner's formation at the moment of the lookup, so a robber meets the guards as
  // they are now, not as they were at departure.
  msg::battle::CombatGroup side;
  std::vector<escort::Hero> formation;

  // The end itself no longer counts as at sea: a voyage of 1800 seconds can be robbed at 1799 but
  // not at 1800, when getReward begins to pay. A cargo that has arrived keeps its status until the
  // owner collects, so the status alone does not answer this.
  bool atSea() const { return start > 0 && secondsSince(start) < voyageSeconds(quality); }
};

/// Robberies of invented cargos, by owner and start, while the server runs.
Kept<std::pair<uint64_t, int64_t>, uint32_t>& inventedRobberies() {
  // Since the start is part of the key, a sailor's next voyage finds no entry and begins unrobbed.
  static Kept<std::pair<uint64_t, int64_t>, uint32_t> robbed;
  return robbed;
}

// The upper bound is excluded, and the comparison relies on contender ids rising with their
// numbers.
bool isSailor(uint64_t roleId) {
  return isContender(roleId) && roleId >= contenderAt(kFirstSailor) && roleId < contenderAt(kFirstSailor + kSailors);
}

// Numbers the places as combatGroupOf does, from 1 with gaps kept, so that the formation shown
// matches the one that fights.
std::vector<escort::Hero> formationOf(const Player& owner) {
  std::vector<escort::Hero> heroes;
  const std::span<const uint32_t> seats = owner.seats();
  for (size_t place = 0; place < seats.size(); ++place) {
    const Hero* hero = owner.findHero(seats[place]);
    if (!hero) continue;
    escort::Hero& shown = heroes.emplace_back();
    shown.set_heroid(hero->heroid());
    shown.set_star(hero->star());
    shown.set_level(rules::heroLevelAt(hero->exp()).level);
    shown.set_quality(hero->quality());
    shown.set_position(static_cast<uint32_t>(place + 1));
  }
  return heroes;
}

// Fills what real and invented owners have in common. Quality, start and robberies are left to the
// caller; until the start is set, atSea answers no.
Cargo describe(const Player& owner) {
  Cargo cargo;
  cargo.owner = owner.data.id();
  cargo.name = rules::shownName(owner.data.name());
  cargo.level = owner.level();
  cargo.leader = owner.data.leader();
  cargo.power = battlePointOf(owner);
  cargo.side = combatGroupOf(owner);
  cargo.formation = formationOf(owner);
  return cargo;
}

/// An invented owner's voyage of now: its quality and start follow from the clock, always the same for the same
/// moment.
std::optional<Cargo> inventedCargo(uint64_t roleId) {
  const Player* sailor = findContender(roleId);
  if (!sailor) return std::nullopt;
  Cargo cargo = describe(*sailor);
  // The last three digits of the id stand in for saved data: 42 gives quality 1 + 42 % 5 = 3 and
  // buff level 42 % 3 = 0.
  const auto number = static_cast<uint32_t>(roleId % 1000);
  cargo.quality = kLowestQuality + number % kHighestQuality;
  cargo.buffLevel = number % 3;
  cargo.cargoLevel = cargo.level;
  const int64_t period = voyageSeconds(cargo.quality) + kRestSeconds;
  // The quality has no voyage time, so there is nothing to sail.
  if (period <= kRestSeconds) return std::nullopt;
  // The shift by number keeps the sailors from all leaving together. With a voyage of 1800 seconds
  // the period is 2040: 500 seconds into it the cargo is at sea, while at 1900 it is resting and
  // atSea answers no.
  const int64_t into = (now() + int64_t{number} * 337) % period;
  cargo.start = now() - into;
  if (const uint32_t* robbed = inventedRobberies().find({roleId, cargo.start})) cargo.robbed = *robbed;
  return cargo;
}

// Gives a copy, from the caller, then a live session, then the database, so that a role being
// played is seen with its present state. Changes to the copy are lost; whoever must change another
// role goes through world.join, as countHelp and endRob do.
std::optional<Player> playerOf(Call& call, uint64_t roleId) {
  if (roleId == call.player().data.id()) return call.player();
  if (const Session* session = call.world.findSession(roleId); session && session->player) return *session->player;
  if (std::optional<saved::Player> saved = call.world.database().load(roleId)) {
    Player loaded{std::move(*saved)};
    // A role from the database goes through catchUp before its counters are read; one taken from
    // the call or a session is used as it is.
    loaded.catchUp(false);
    return loaded;
  }
  return std::nullopt;
}

// Answers for a cargo that is under way by status, even if it has already arrived, or for a sailor
// at rest; a caller who needs it robbable must also ask atSea and check the robbery count.
std::optional<Cargo> cargoOf(Call& call, uint64_t owner) {
  if (isSailor(owner)) return inventedCargo(owner);
  std::optional<Player> role = playerOf(call, owner);
  if (!role || !role->data.has_escort() || role->data.escort().status() != kUnderWay) return std::nullopt;
  const saved::Escort& own = role->data.escort();
  Cargo cargo = describe(*role);
  // The other role's escort is read without escortOf, so a quality never set is lifted to the
  // lowest here too.
  cargo.quality = std::max(kLowestQuality, own.quality());
  cargo.buffLevel = own.buff_level();
  cargo.cargoLevel = own.level();
  cargo.start = own.start();
  cargo.robbed = own.robbed();
  return cargo;
}

// Only the owner's data and the time of the scouting go in; the client gets the start and reckons
// with it, as no remaining time is sent.
void fill(escort::Cargo& shown, const Cargo& cargo, int64_t foundAt) {
  shown.set_id(cargo.owner);
  shown.set_ownerlevel(cargo.cargoLevel);
  shown.set_bufflevel(cargo.buffLevel);
  shown.set_quality(cargo.quality);
  shown.set_escorttime(static_cast<uint64_t>(cargo.start));
  shown.set_refreshtime(static_cast<uint64_t>(foundAt));
  shown.set_robbedtimes(cargo.robbed);
  shown.set_escortid(cargo.helper != 0 ? cargo.helper : cargo.owner);
  shown.set_name(cargo.name);
  shown.set_level(cargo.cargoLevel);
  shown.set_leader(cargo.leader);
  shown.set_battlepoint(cargo.power);
  for (const escort::Hero& hero : cargo.formation) *shown.add_formation() = hero;
}

int64_t holdSeconds() { return rules::optionCount("cargoholdtime"); }

/// The cargos found last, while they are held.
template <class Reply>
void listFound(Call& call, Reply& reply) {
  saved::Escort& own = escortOf(call.player());
  // Set before the early return, so the count is right even when no cargos are held.
  reply.set_detecttimes(call.player().today(kScouts));
  // An expired list is merely not shown; it stays saved until the next successful scouting
  // replaces it. rob applies the same limit, so a cargo that is no longer listed cannot be robbed
  // either.
  if (own.found_size() == 0 || secondsSince(own.found_at()) >= holdSeconds()) return;
  // No scout finds more than its share, each once: a saved list that grew beyond it is looked up no further.
  google::protobuf::RepeatedField<uint64_t> owners;
  ListRoom room(reply);
  listKnown(room, own.found().begin(), own.found().begin() + std::min(own.found_size(), kCargosFound), owners,
            kAnyEntry);
  for (const uint64_t owner : owners) {
    // Looked up afresh, so robberies since the scouting show. An owner who has collected his cargo
    // drops out, while one that has arrived but is not collected is still listed and refused by
    // rob.
    if (std::optional<Cargo> cargo = cargoOf(call, owner)) fill(*reply.add_cargos(), *cargo, own.found_at());
  }
}

// The own cargo.

void getEscortInfo(Call& call) {
  Player& player = call.player();
  require(feature(player), escort::eErrorcodeEscort_NotOpen1);
  // Fetched before the help list is read, so that yesterday's helpers are already gone from it.
  const saved::Escort& own = escortOf(player);
  escort::MessageGetEscortInfoResponse reply;
  reply.set_escorttimes(player.today(kEscortsStarted));
  reply.set_refreshtimes(player.today(kCargoRefreshes));
  reply.set_robtimes(player.today(kCargoRobs));
  reply.set_quality(own.quality());
  reply.set_status(own.status());
  reply.set_detecttimes(player.today(kScouts));
  reply.set_helper(own.helper());
  reply.set_bufflevel(own.buff_level());
  ListRoom room(reply);
  listKnown(room, own.helped(), *reply.mutable_helplist(), kAnyEntry);
  call.send(reply);
}

void getCargoInfo(Call& call) {
  Player& player = call.player();
  require(feature(player), escort::eErrorcodeEscort_NotOpen2);
  const saved::Escort& own = escortOf(player);
  // An arrived cargo passes too, as its status changes only when the goods are collected.
  require(own.status() != kIdle, escort::eErrorcodeEscort_EscortNot);
  escort::MessageGetCargoInfoResponse reply;
  reply.set_starttime(static_cast<uint64_t>(own.start()));
  reply.set_robbedtimes(own.robbed());
  reply.set_level(own.level());
  reply.set_quality(own.quality());
  reply.set_bufflevel(own.buff_level());
  call.send(reply);
}

/// Whether a friend may still help today; refuses with the codes given.
void requireHelper(Call& call, uint64_t helper, uint32_t notFriend, uint32_t hasHelped, uint32_t limit) {
  // Changes no help count, so it can be asked both when a friend is chosen and when the help is
  // used. Two separate limits apply: this player may use a friend once a day, and the friend may
  // help twice a day whoever asks.
  Player& player = call.player();
  require(helper != player.data.id() && call.world.database().areFriends(player.data.id(), helper), notFriend);
  require(!holds(escortOf(player).helped(), helper), hasHelped);
  const std::optional<Player> friendRole = playerOf(call, helper);
  // A friend whose role cannot be found is refused like a stranger.
  require(friendRole.has_value(), notFriend);
  require(friendRole->today(kHelpsGiven) < kHelpsADay, limit);
}

/// The helper has helped once more today, and the player knows him as having helped.
void countHelp(Call& call, uint64_t helper) {
  // Checks nothing itself, so requireHelper must have passed first. The list belongs to the
  // player, but the counter is the friend's and has to be raised on his own role through join.
  escortOf(call.player()).add_helped(helper);
  call.world.join(call, helper, [](Call& friendCall) { friendCall.player().countToday(kHelpsGiven); });
}

void chooseFriend(Call& call, const escort::MessageChooseFriendRequest& request) {
  Player& player = call.player();
  require(feature(player), escort::eErrorcodeEscort_NotOpen3);
  saved::Escort& own = escortOf(player);
  require(own.status() == kIdle, escort::eErrorcodeEscort_Escorting);
  // Asked before the payment, so a friend who cannot help costs nothing.
  requireHelper(call, request.helper(), escort::eErrorcodeEscort_ChooseNotFriend,
                escort::eErrorcodeEscort_ChooseHasHelp, escort::eErrorcodeEscort_ChooseHelpTimesLimit);
  const uint32_t cost = rules::escortFriendHelpPrice();
  spendAndGrant(
      call, {.spend = {amountOf(Property::GameCoin, cost)}, .shortage = escort::eErrorcodeEscort_ChooseCoinNotEnough});
  // Choosing does not count as help yet; startEscort does that. Another choice before departure is
  // paid again and replaces this one.
  own.set_helper(request.helper());
  escort::MessageChooseFriendResponse reply;
  reply.set_helper(request.helper());
  call.send(reply);
}

/// The quality after a refresh: the Escort row's chances in 1/10000 keep it or raise it by one.
uint32_t rolledQuality(Call& call, uint32_t quality) {
  const EscortCfg* row = cfgRow<EscortCfg>(static_cast<int>(quality));
  require(row != nullptr, escort::eErrorcodeEscort_InnerError);
  const std::vector<int>& chances = row->getProbability();
  // The first chance is that of keeping the quality, the rest of the range raises it: with 7000,
  // rolls 1 to 7000 keep and 7001 to 10000 raise. An empty list keeps nothing, so each roll
  // raises.
  const int keep = chances.empty() ? 0 : chances[0];
  return call.world.random(1, kOneInTenThousand) <= keep ? quality : quality + 1;
}

void refreshCargo(Call& call) {
  Player& player = call.player();
  require(feature(player), escort::eErrorcodeEscort_NotOpen4);
  saved::Escort& own = escortOf(player);
  require(own.status() == kIdle, escort::eErrorcodeEscort_Escorting1);
  // At the highest quality a refresh could gain nothing, so it is refused before the price is
  // taken.
  require(own.quality() < kHighestQuality, escort::eErrorcodeEscort_CargoQualityLimit);
  // Priced by the refreshes already made today; the count rises only below, so the first refresh
  // has the price for 0.
  const auto price = static_cast<uint32_t>(std::max(0, rules::cargoRefreshPrice(player.today(kCargoRefreshes))));
  spendAndGrant(call,
                {.spend = {amountOf(Property::Money, price)}, .shortage = escort::eErrorcodeEscort_MoneyNotEnough});
  own.set_quality(std::min(kHighestQuality, rolledQuality(call, own.quality())));
  escort::MessageRefreshCargoResponse reply;
  reply.set_times(player.countToday(kCargoRefreshes));
  reply.set_quality(own.quality());
  call.send(reply);
}

/// A failed inspire is paid and counted all the same, so its refusal is sent by hand, after the change is kept.
void inspire(Call& call) {
  Player& player = call.player();
  require(feature(player), escort::eErrorcodeEscort_NotOpen10);
  saved::Escort& own = escortOf(player);
  // The status is not asked: the level may also be raised during the voyage, and cargoOf hands the
  // new level to the next robber's battle.
  require(own.buff_level() < rules::escortInspireLimit(), escort::eErrorcodeEscort_BuffLevelMax);
  const auto price = static_cast<uint32_t>(std::max(0, rules::escortInspirePrice(player.today(kInspires))));
  spendAndGrant(
      call, {.spend = {amountOf(Property::Money, price)}, .shortage = escort::eErrorcodeEscort_InspireMoneyNotEnough});
  // Counted before the roll, so a failure moves the price on as well.
  player.countToday(kInspires);
  // With a chance of 6000, rolls 1 to 6000 succeed and 6001 to 10000 fail. The std comparison
  // keeps the result right if the two sides differ in sign.
  if (std::cmp_greater(call.world.random(1, kOneInTenThousand), rules::escortInspireChance())) {
    msg::utils::MessageUtilsErrorcode failed;
    failed.set_cmd(eMessageEscort_Inspire_C);
    failed.set_result(escort::eErrorcodeEscort_InspireFailed);
    call.send(failed);
    return;
  }
  own.set_buff_level(own.buff_level() + 1);
  escort::MessageInspireResponse reply;
  reply.set_level(own.buff_level());
  call.send(reply);
}

void startEscort(Call& call) {
  Player& player = call.player();
  require(feature(player), escort::eErrorcodeEscort_NotOpen5);
  saved::Escort& own = escortOf(player);
  require(own.status() == kIdle, escort::eErrorcodeEscort_Escorting2);
  // The allowance comes from the player's VIP row; with 3 allowed, the departure at a count of 2
  // is the last of the day.
  require(std::cmp_less(player.today(kEscortsStarted), player.vip().getEscorttimes()),
          escort::eErrorcodeEscort_EscortTimesLimit);
  require(voyageSeconds(own.quality()) > 0, escort::eErrorcodeEscort_CargoNotFind1);
  if (own.helper() != 0) {
    // Asked again, because the friend may have used up his day's helps since he was chosen.
    // Everything that can refuse stands before the first change to the escort.
    requireHelper(call, own.helper(), escort::eErrorcodeEscort_HasHelp, escort::eErrorcodeEscort_HasHelp,
                  escort::eErrorcodeEscort_HelpTimesLimit);
    countHelp(call, own.helper());
  }
  own.set_status(kUnderWay);
  own.set_start(now());
  // Fixed for the voyage: the reward row is found by this level, so rising on the way changes
  // neither the owner's goods nor a robber's share.
  own.set_level(player.level());
  own.set_robbed(0);
  own.clear_robbers();
  // The day's running number identifies the voyage. Robbery records copy it, and revenge uses it
  // to tell whether the robbed voyage is still under way.
  own.set_voyage(player.countToday(kEscortsStarted));
  countForQuests(player, QuestGoal::Escorts);
  // One choice serves one voyage; the next departure needs a new one to be helped.
  own.set_helper(0);
  escort::MessageStartEscortResponse reply;
  reply.set_level(own.level());
  reply.set_starttime(static_cast<uint64_t>(own.start()));
  reply.set_quality(own.quality());
  reply.set_bufflevel(own.buff_level());
  reply.set_escorttimes(own.voyage());
  reply.set_status(own.status());
  call.send(reply);
}

void getReward(Call& call) {
  Player& player = call.player();
  require(feature(player), escort::eErrorcodeEscort_NotOpen6);
  saved::Escort& own = escortOf(player);
  require(own.status() != kIdle, escort::eErrorcodeEscort_EscortNot1);
  // The exact counterpart of atSea: from the second in which the cargo can be collected it can no
  // longer be robbed.
  require(secondsSince(own.start()) >= voyageSeconds(own.quality()), escort::eErrorcodeEscort_EscortNotEnd);
  const EscortRewardCfg& row = need(rewardRow(own.level(), own.quality()), escort::eErrorcodeEscort_CargoNotFind2);
  // Only a bag with no free place at all is refused; the number of places that the goods need is
  // not reckoned.
  require(!bagIsFull(player), escort::eErrorcodeEscort_BagNotEnough);
  spendAndGrant(call, {.grant = arrivalGoods(row, own.robbed())});

  escort::MessageGetRewardResponse reply;
  reply.set_level(own.level());
  reply.set_quality(own.quality());
  reply.set_robbedtimes(own.robbed());
  ListRoom room(reply);
  for (const std::string& robber : own.robbers()) {
    std::string shown = rules::shownName(robber);
    // A name that finds no room is left out, and the loop ends once the room is full.
    if (room.take(shown)) reply.add_robber(std::move(shown));
    if (room.full()) break;
  }
  // The reset waits until the goods are paid and the reply has taken level, quality and robberies,
  // which would otherwise read as those of an empty escort. The voyage number stays, as revenge
  // still compares it with the records.
  own.set_status(kIdle);
  own.set_quality(kLowestQuality);
  own.set_buff_level(0);
  own.set_start(0);
  own.set_robbed(0);
  own.clear_robbers();
  reply.set_status(own.status());
  call.send(reply);
}

void getRobRecords(Call& call) {
  Player& player = call.player();
  require(feature(player), escort::eErrorcodeEscort_NotOpen7);
  escort::MessageGetRobRecordResponse reply;
  ListRoom room(reply);
  for (const saved::EscortRecord& kept : escortOf(player).records()) {
    escort::MessageGetRobRecordResponse::Record record;
    record.set_quality(kept.quality());
    record.set_ownerlevel(kept.owner_level());
    // Robber, voyage number and robbery number together name a record; the client sends the three
    // back when it asks for revenge.
    record.set_id(kept.robber());
    record.set_name(rules::shownName(kept.name()));
    record.set_level(kept.level());
    record.set_leader(kept.leader());
    record.set_robtimes(kept.rob_times());
    record.set_times(kept.times());
    record.set_result(kept.result());
    record.set_status(kept.revenged() ? 1 : 0);
    // A record that does not fit is skipped without ending the loop, so a smaller one after it may
    // still go in.
    if (!room.take(record)) continue;
    *reply.add_records() = std::move(record);
  }
  call.send(reply);
}

// Others' cargos.

std::vector<uint64_t> sailorsAtSea(Call& call, uint64_t self) {
  std::vector<std::pair<uint32_t, uint64_t>> found;  // by robbed count, so that the least robbed come first
  // The saved roles serve to find candidates cheaply; cargoOf then looks at each again and prefers
  // the state of a live session.
  for (const saved::Player& saved : call.world.database().loadAll()) {
    if (saved.id() == self || !saved.has_escort() || saved.escort().status() != kUnderWay) continue;
    if (std::optional<Cargo> cargo = cargoOf(call, saved.id());
        cargo && cargo->atSea() && cargo->robbed < rules::escortRobbedLimit())
      found.emplace_back(cargo->robbed, saved.id());
  }
  // Stable, so owners robbed equally often keep the order in which the database gave them.
  std::ranges::stable_sort(found, {}, &std::pair<uint32_t, uint64_t>::first);
  std::vector<uint64_t> owners;
  owners.reserve(found.size() + kSailors);
  for (const auto& [robbed, owner] : found) owners.push_back(owner);
  // Sailors only fill the places that real owners leave free: with two real cargos found, up to
  // three are added.
  for (uint32_t number = 0; number < kSailors && std::ssize(owners) < kCargosFound; ++number) {
    // Steps of 5 around 12 meet twelve different sailors, as 5 and 12 share no factor. The minute
    // shifts the beginning: with a remainder of 3 the numbers run 43, 48, 41, 46 and so on, so
    // scouting later shows others first.
    const uint64_t sailor = contenderAt(kFirstSailor + (number * 5 + static_cast<uint32_t>(now() / 60)) % kSailors);
    if (holds(owners, sailor)) continue;
    if (std::optional<Cargo> cargo = inventedCargo(sailor);
        cargo && cargo->atSea() && cargo->robbed < rules::escortRobbedLimit())
      owners.push_back(sailor);
  }
  // The real owners alone may exceed the share; the cut keeps the least robbed, thanks to the
  // sort.
  if (std::ssize(owners) > kCargosFound) owners.resize(kCargosFound);
  return owners;
}

void detect(Call& call) {
  Player& player = call.player();
  require(feature(player), escort::eErrorcodeEscort_NotOpen8);
  // Scouting is refused once the day's robberies are used up, before anything is paid.
  require(std::cmp_less(player.today(kCargoRobs), player.vip().getRobtimes()),
          escort::eErrorcodeEscort_RobbedTimesLimit);
  const auto price = static_cast<uint32_t>(std::max(0, rules::cargoDetectPrice(player.today(kScouts))));
  spendAndGrant(
      call, {.spend = {amountOf(Property::GameCoin, price)}, .shortage = escort::eErrorcodeEscort_GameCoinNotEnough});
  // Raised before the reply is filled, so that the reply carries the new count; a scouting that
  // finds nobody counts too.
  player.countToday(kScouts);
  saved::Escort& own = escortOf(player);
  const std::vector<uint64_t> owners = sailorsAtSea(call, player.data.id());
  escort::MessageDetectResponse reply;
  // When nobody is found, the earlier list and its time are left alone and the reply has only the
  // count.
  if (!owners.empty()) {
    own.clear_found();
    for (const uint64_t owner : owners) own.add_found(owner);
    own.set_found_at(now());
    listFound(call, reply);
  } else {
    reply.set_detecttimes(player.today(kScouts));
  }
  call.send(reply);
}

void getDetectList(Call& call) {
  require(feature(call.player()), escort::eErrorcodeEscort_NotOpen9);
  escort::MessageGetDetectListResponse reply;
  listFound(call, reply);
  call.send(reply);
}

/// The escort's rob battles are fought in its own zone.
uint32_t escortZone() { return rules::optionCount("escortzoneid"); }

void rob(Call& call, const battle::MessageStartRobRequest& request) {
  Player& player = call.player();
  require(feature(player), battle::eErrorcodeBattle_EscortNotOpen);
  saved::Escort& own = escortOf(player);
  require(std::cmp_less(player.today(kCargoRobs), player.vip().getRobtimes()),
          battle::eErrorcodeBattle_RobbedTimesLimit);
  require(request.owner() != player.data.id(), battle::eErrorcodeBattle_TargetCanNotRobbed);
  // Only a cargo from the player's own scouting, and only while it is held, may be attacked; an
  // owner's id alone is not enough.
  require(holds(own.found(), request.owner()) && secondsSince(own.found_at()) < holdSeconds(),
          battle::eErrorcodeBattle_TargetInvalid);
  // The state of this moment, since the cargo may have arrived or been robbed by others after the
  // scouting.
  const Cargo cargo = need(cargoOf(call, request.owner()), battle::eErrorcodeBattle_CargoNotFind);
  require(cargo.atSea(), battle::eErrorcodeBattle_CargoHasDest);
  require(cargo.robbed < rules::escortRobbedLimit(), battle::eErrorcodeBattle_CargoRobbedTimesLimit);

  saved::OpenBattle& opened = openDuel(call, EnumBattleType::EscortRob, escortZone(), cargo.side,
                                       battle::eErrorcodeBattle_EscortInvalidLevelID);
  // The owner's inspire strengthens his guards.
  const uint32_t guardsBuff = rules::escortInspireStatus();
  // The buff is set before the reply is built, because the reply reads it back from the opened
  // battle.
  if (cargo.buffLevel > 0) {
    opened.set_enemy_buff(guardsBuff);
    opened.set_enemy_buff_level(cargo.buffLevel);
  }
  // Remembered for endRob, which gets the battle but reads the owner from here.
  own.set_robbing(request.owner());
  escort::MessageNotifyRobTimes robs;
  // The attempt is counted when the battle opens, so a lost one uses up a robbery of the day as
  // well.
  robs.set_times(player.countToday(kCargoRobs));

  battle::MessageStartRobResponse reply;
  reply.set_buff(opened.enemy_buff());
  reply.set_level(opened.enemy_buff_level());
  dealSeeds(opened, reply);
  *reply.mutable_self() = opened.own();
  *reply.mutable_other() = opened.other();
  call.send(reply);
  call.send(robs);
}

/// The owner keeps the robbery in his records and, when the robber won, loses a part of his cargo.
void endRob(Call& call, const saved::OpenBattle&, EnumBattleResult result, battle::MessageBattleResultResponse& reply) {
  Player& player = call.player();
  saved::Escort& own = escortOf(player);
  const uint64_t owner = own.robbing();
  // Cleared before anything can return, so that one start is settled at most once.
  own.clear_robbing();
  // Looked up anew, because others may have robbed the cargo, or it may have arrived, while the
  // battle was fought. In the latter case nothing is paid or recorded.
  std::optional<Cargo> cargo = owner ? cargoOf(call, owner) : std::nullopt;
  if (!cargo || !cargo->atSea()) return;
  // A victory that comes after the limit was reached by others pays nothing and is recorded as
  // lost, so the count does not pass the limit.
  const bool won = result == EnumBattleResult::Win && cargo->robbed < rules::escortRobbedLimit();
  if (won) {
    if (const EscortRewardCfg* row = rewardRow(cargo->cargoLevel, cargo->quality))
      listGoods(spendAndGrant(call, {.grant = rules::rewardsOf(row->getRewardloss())}), *reply.mutable_basic());
  }
  if (isSailor(owner)) {
    // Sailors have no escort of their own to change; their robberies are kept by voyage, and no
    // record is made.
    if (won) ++inventedRobberies().edit(call, {owner, cargo->start});
    return;
  }
  saved::EscortRecord record;
  record.set_robber(player.data.id());
  record.set_name(rules::shownName(player.data.name()));
  record.set_level(player.level());
  record.set_leader(player.data.leader());
  record.set_quality(cargo->quality);
  record.set_owner_level(cargo->cargoLevel);
  record.set_result(won ? kRobberWon : kRobberLost);
  // The owner's lasting state is changed through join, as the cargo above is only a copy of it.
  call.world.join(call, owner, [&](Call& robbed) {
    saved::Escort& theirs = escortOf(robbed.player());
    record.set_times(theirs.voyage());
    // Reckoned before the count rises below: with one robbery so far, a victory is recorded as
    // number 2 and a defeat leaves 1.
    record.set_rob_times(theirs.robbed() + (won ? 1 : 0));
    *theirs.add_records() = record;
    if (!won) return;
    theirs.set_robbed(theirs.robbed() + 1);
    // getReward later lists these names to the owner, so a defeated robber is not among them.
    theirs.add_robbers(rules::shownName(player.data.name()));
    escort::MessageNotifyRobbedTimes notice;
    notice.set_times(theirs.robbed());
    robbed.send(notice);
  });
}

// endRob is not told of an escape, so the remembered owner then stays until the next robbery
// overwrites him.
const ModeEnd robEnd(EnumBattleType::EscortRob, endRob);

void revenge(Call& call, const battle::MessageRevengeRequest& request) {
  Player& player = call.player();
  require(feature(player), battle::eErrorcodeBattle_EscortNotOpen1);
  saved::Escort& own = escortOf(player);
  // A copy of the list in the same order, so a position found in it also holds for the saved one.
  const auto records = own.records();
  const auto kept = std::ranges::find_if(records, [&](const saved::EscortRecord& record) {
    return record.robber() == request.robber() && record.times() == request.times() &&
           record.rob_times() == request.robtimes();
  });
  require(kept != records.end(), battle::eErrorcodeBattle_RobbedRecordNotFind);
  require(kept->result() == kRobberWon, battle::eErrorcodeBattle_CargoNotLoss);
  require(!kept->revenged(), battle::eErrorcodeBattle_HasRevenged);
  // Revenge waits until the robbed voyage has been collected: with voyage 2 under way, a record of
  // voyage 1 may be avenged but one of voyage 2 may not.
  require(own.status() == kIdle || own.voyage() != kept->times(), battle::eErrorcodeBattle_EscortNotEnd);
  if (request.helper() != 0) {
    require(request.helper() != request.robber(), battle::eErrorcodeBattle_FriendCanNotRobber);
    requireHelper(call, request.helper(), battle::eErrorcodeBattle_RevengeNotFriend,
                  battle::eErrorcodeBattle_FriendHasHelped, battle::eErrorcodeBattle_HelpTimesLimit);
  }
  // The robber fights with his formation of now, not with the one that he robbed with.
  const std::optional<Player> robber = playerOf(call, request.robber());
  require(robber.has_value(), battle::eErrorcodeBattle_RobbedNotFind);

  const saved::OpenBattle& opened = openDuel(call, EnumBattleType::EscortRevenge, escortZone(), combatGroupOf(*robber),
                                             battle::eErrorcodeBattle_EscortInvalidLevelID1);
  // Stored as position plus one, so that 0 can mean no revenge: the first record is kept as 1.
  own.set_revenging(static_cast<uint32_t>(kept - records.begin()) + 1);
  own.set_revenge_helper(request.helper());
  // Counted after the battle has opened, so a refused battle does not use up the friend's help.
  if (request.helper() != 0) countHelp(call, request.helper());

  battle::MessageRevengeResponse reply;
  dealSeeds(opened, reply);
  *reply.mutable_self() = opened.own();
  *reply.mutable_other() = opened.other();
  call.send(reply);
}

/// A won revenge takes back what the robbery took.
void endRevenge(Call& call, const saved::OpenBattle&, EnumBattleResult result,
                battle::MessageBattleResultResponse& reply) {
  saved::Escort& own = escortOf(call.player());
  // Read before it is cleared. A defeat clears it too but leaves the record unmarked, so the
  // revenge may be tried again.
  const uint32_t index = own.revenging();
  own.clear_revenging();
  own.clear_revenge_helper();
  // The index is checked against the present list, as escortOf empties the records when a new day
  // has begun during the battle.
  if (result != EnumBattleResult::Win || index == 0 || std::cmp_greater(index, own.records_size())) return;
  saved::EscortRecord& record = *own.mutable_records(static_cast<int>(index) - 1);
  if (record.revenged()) return;
  // Marked before the goods are granted; together with the test above this lets a record pay once.
  record.set_revenged(true);
  // Uses the level and quality written at the robbery, because the cargo itself has been reset by
  // now.
  if (const EscortRewardCfg* row = rewardRow(record.owner_level(), record.quality()))
    listGoods(spendAndGrant(call, {.grant = rules::rewardsOf(row->getRewardloss())}), *reply.mutable_basic());
}

const ModeEnd revengeEnd(EnumBattleType::EscortRevenge, endRevenge);

}  // namespace

void addEscortRoutes(Routes& routes) {
  routes.add(eMessageEscort_GetEscortInfo_C, getEscortInfo);
  routes.add(eMessageEscort_GetCargoInfo_C, getCargoInfo);
  routes.add(eMessageEscort_ChooseFriend_C, chooseFriend);
  routes.add(eMessageEscort_RefreshCargo_C, refreshCargo);
  routes.add(eMessageEscort_StartEscort_C, startEscort);
  routes.add(eMessageEscort_GetReward_C, getReward);
  routes.add(eMessageEscort_GetRobRecord_C, getRobRecords);
  routes.add(eMessageEscort_Detect_C, detect);
  routes.add(eMessageEscort_GetDetectList_C, getDetectList);
  routes.add(eMessageEscort_Inspire_C, inspire);
  // These two arrive as battle messages but are handled here, since they need the found list and
  // the records.
  routes.add(eMessageBattle_StartRob_C, rob);
  routes.add(eMessageBattle_Revenge_C, revenge);
}

VELMORA_SERVER_ROUTES(addEscortRoutes);

}  // namespace server
