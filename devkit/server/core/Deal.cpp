#include "devkit/server/core/Deal.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <map>
#include <set>

#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/rules/BagRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/model/rules/RoleRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "devkit/server/core/Records.h"
#include "devkit/server/core/World.h"
#include "hero.pb.h"
#include "item.pb.h"
#include "role.pb.h"

namespace server {
namespace {

using namespace velmora;

/// The "mode" of a pack that gives one of its entries by weight; any other gives them all.
constexpr int kPackGivesOne = 2;
/// A pack's entries are [kind, id, count, weight].
using Entries = std::vector<std::vector<int>>;
constexpr int kWeightCell = 3;

/// A gift gives no more packs, worn items or heroes at once than a bag has places: a count beyond that can only be
/// damage, and walking it would hold up the server for everyone.
uint32_t atMostABagful(uint32_t count) { return std::min<uint32_t>(count, rules::kBagPlaces); }

/// Applies one deal and remembers what the client must be told.
class Ledger {
 public:
  Ledger(Call& call, uint32_t shortage) : call_(call), player_(call.player()), shortage_(shortage) {}

  void spend(const PrizeRes& cost) {
    if (cost.type == CommonResourceType::Property) return spend(static_cast<Property>(cost.object), cost.count);
    require(cost.type == CommonResourceType::Item, shortage_);
    for (uint32_t left = cost.count; left > 0;) {
      Item& item = need(player_.findInBag(cost.object), shortage_);
      const uint32_t taken = std::min(left, item.base().count());
      consume({item.base().entityid(), taken});
      left -= taken;
    }
  }

  void consume(Deal::Stack stack) {
    Item& item = need(player_.findItem(stack.entityId), shortage_);
    require(item.base().place() == kPlaceBag && item.base().count() >= stack.count, shortage_);
    item.mutable_base()->set_count(item.base().count() - stack.count);
    changedItems_.insert(stack.entityId);
    if (item.base().count() > 0) return;

    auto& items = *player_.data.mutable_items();
    items.erase(std::find_if(items.begin(), items.end(), [&item](const Item& other) { return &other == &item; }));
  }

  void grant(const PrizeRes& reward) {
    if (reward.count == 0) return;
    switch (reward.type) {
      case CommonResourceType::Pack: return openPacks(reward);
      case CommonResourceType::Property:
        // A property that the game does not have, named by a damaged gift, is not granted.
        if (!msg::RoleProp_IsValid(static_cast<int>(reward.object))) return;
        add(static_cast<Property>(reward.object), reward.count);
        break;
      case CommonResourceType::Item: addItems(reward.object, reward.count); break;
      case CommonResourceType::Hero:
        for (uint32_t i = 0; i < atMostABagful(reward.count); ++i) addHero(reward.object);
        break;
      case CommonResourceType::None: return;
    }
    granted_.push_back(reward);
  }

  void teach(Deal::HeroExp lesson) { lessons_[lesson.heroId] += lesson.exp; }

  Goods close() {
    announceProperties();
    announceExperience();
    announceItems();
    announceFeatures();
    if (newHeroes_.hero_size() + newHeroes_.fraghero_size() > 0) call_.sendLast(newHeroes_);
    return std::move(granted_);
  }

 private:
  void spend(Property property, uint32_t count) {
    if (count == 0) return;
    require(player_.get(property) >= count, shortage_);
    player_.set(property, player_.get(property) - count);
    changedProperties_.insert(property);
  }

  void add(Property property, uint32_t count) {
    if (property == Property::HeroExp) {
      for (const uint32_t heroId : player_.seats()) teach({heroId, count});
      return;
    }
    // The client shows balances as signed numbers.
    constexpr uint64_t kLargestBalance = std::numeric_limits<int32_t>::max();
    const uint32_t levelBefore = player_.level();
    player_.set(property, std::min(uint64_t{player_.get(property)} + count, kLargestBalance));
    changedProperties_.insert(property);
    if (property == Property::Exp && player_.level() > levelBefore) giveLevelUpStrength(player_.level() - levelBefore);
  }

  /// Each level gained brings its strength, as regeneration does only up to the new level's limit: what purchases and
  /// gifts brought above it stays, and grows no further.
  void giveLevelUpStrength(uint32_t levels) {
    const uint32_t strength = player_.get(Property::Strength);
    const uint32_t limit = rules::strengthLimitAt(player_.level());
    if (strength < limit) add(Property::Strength, std::min(rules::kLevelUpStrength * levels, limit - strength));
  }

  void openPacks(const PrizeRes& packs) {
    const PackCfg* pack = cfgRow<PackCfg>(packs.object);
    for (uint32_t i = 0; pack && i < atMostABagful(packs.count); ++i) {
      const Entries content = pack->getMode() == kPackGivesOne ? drawOne(pack->getContent()) : pack->getContent();
      for (const PrizeRes& reward : rules::rewardsOf(content)) grant(reward);
    }
  }

  Entries drawOne(const Entries& entries) {
    int total = 0;
    for (const auto& entry : entries) total += rules::elementOr(entry, kWeightCell, 1);
    int ticket = call_.world.random(1, std::max(total, 1));
    for (const auto& entry : entries) {
      if ((ticket -= rules::elementOr(entry, kWeightCell, 1)) <= 0) return {entry};
    }
    return {};
  }

  /// What stacks has one entity, however many there are; what is worn has one each.
  void addItems(uint32_t itemId, uint32_t count) {
    const ItemCfg* row = cfgRow<ItemCfg>(itemId);
    if (!row) return;
    if (isWearable(static_cast<ItemTypeEnum>(row->getType()))) {
      for (uint32_t i = 0; i < atMostABagful(count); ++i) addEntity(*row, 1);
    } else if (Item* stack = player_.findInBag(itemId)) {
      // A stack holds no more than its count can: it fills up rather than wrapping round to a few.
      stack->mutable_base()->set_count(rules::clampTo<uint32_t>(uint64_t{stack->base().count()} + count));
      changedItems_.insert(stack->base().entityid());
    } else {
      addEntity(*row, count);
    }
  }

  void addEntity(const ItemCfg& row, uint32_t count) {
    player_.data.set_last_entity(player_.data.last_entity() + 1);
    *player_.data.add_items() = newItem(row, player_.data.last_entity(), count);
    changedItems_.insert(player_.data.last_entity());
  }

  void addHero(uint32_t heroId) {
    const RoleCfg* row = cfgRow<RoleCfg>(heroId);
    if (!row) return;
    if (player_.findHero(heroId)) {
      addItems(row->getDebris_id(), row->getBack_num());
      newHeroes_.add_fraghero(heroId);
    } else {
      *newHeroes_.add_hero() = *player_.data.add_heroes() = newHero(*row);
    }
  }

  void announceProperties() {
    msg::role::MessageRolePropChange push;
    for (const Property property : changedProperties_) {
      if (property == Property::Exp) continue;
      auto& change = *push.add_changelist();
      change.set_prop(static_cast<msg::RoleProp>(property));
      change.set_value(player_.get(property));
    }
    if (push.changelist_size() > 0) call_.send(push);
  }

  /// Heroes learn here, last, so that they may rise with the role.
  void announceExperience() {
    msg::role::MessageRoleExpChange push;
    const auto list = [&push](uint32_t heroId, uint64_t total) {
      auto& change = *push.add_changelist();
      change.set_heroid(heroId);
      change.set_totalexp(total);
    };
    if (changedProperties_.contains(Property::Exp)) list(0, player_.get(Property::Exp));
    for (const auto& [heroId, exp] : lessons_) {
      Hero* hero = player_.findHero(heroId);
      if (!hero) continue;
      hero->set_exp(std::max(hero->exp(), std::min(hero->exp() + exp, heroExpLimit(player_.level()))));
      list(heroId, hero->exp());
    }
    if (push.changelist_size() > 0) call_.send(push);
  }

  void announceItems() {
    if (changedItems_.empty()) return;
    msg::item::MessageBagChangeList push;
    for (const uint64_t entityId : changedItems_) {
      const Item* item = player_.findItem(entityId);
      if (!item) {
        push.add_deletelist(entityId);
      } else if (entityId > lastOldEntity_) {
        *push.add_addlist() = *item;
      } else {
        auto& change = *push.add_modifylist();
        change.set_entityid(entityId);
        change.set_count(item->base().count());
        change.set_place(item->base().place());
      }
    }
    call_.send(push);
  }

  void announceFeatures() {
    if (!changedProperties_.contains(Property::Exp)) return;
    msg::role::MessageNotifyOpenSystem push;
    for (const uint32_t feature : openFeatures(player_)) push.add_systemid(feature);
    if (push.systemid_size() > 0) call_.send(push);
  }

  Call& call_;
  Player& player_;
  const uint32_t shortage_;
  const uint64_t lastOldEntity_ = player_.data.last_entity();

  std::set<Property> changedProperties_;
  std::set<uint64_t> changedItems_;
  std::map<uint32_t, uint64_t> lessons_;
  msg::hero::MessageNewHeroNotify newHeroes_;
  Goods granted_;
};

}  // namespace

Goods spendAndGrant(Call& call, const Deal& deal) {
  assert(deal.shortage != 0 || (deal.spend.empty() && deal.consume.empty()));
  Ledger ledger(call, deal.shortage);
  for (const Deal::Stack& stack : deal.consume) ledger.consume(stack);
  for (const PrizeRes& cost : deal.spend) ledger.spend(cost);
  for (const PrizeRes& reward : deal.grant) ledger.grant(reward);
  for (const Deal::HeroExp& lesson : deal.teach) ledger.teach(lesson);
  return ledger.close();
}

}  // namespace server
