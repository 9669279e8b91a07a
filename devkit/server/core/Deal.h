#pragma once

#include <cstdint>
#include <vector>

#include "devkit/server/core/Call.h"

namespace server {

using Goods = std::vector<velmora::PrizeRes>;

inline velmora::PrizeRes amountOf(Property property, uint32_t count) {
  return {velmora::CommonResourceType::Property, static_cast<uint32_t>(property), count};
}
inline velmora::PrizeRes itemOf(uint32_t itemId, uint32_t count = 1) {
  return {velmora::CommonResourceType::Item, itemId, count};
}
inline velmora::PrizeRes heroOf(uint32_t heroId) { return {velmora::CommonResourceType::Hero, heroId, 1}; }

/// What a request takes from the player and gives.
struct Deal {
  struct Stack {
    uint64_t entityId;
    uint32_t count;
  };
  struct HeroExp {
    uint32_t heroId;
    uint64_t exp;
  };

  Goods spend;                 ///< properties, and items of the bag by their table id
  std::vector<Stack> consume;  ///< particular entities of the bag
  uint32_t shortage = 0;       ///< the refusal when any of that is lacking
  Goods grant;                 ///< the HeroExp property goes to every hero of the formation
  std::vector<HeroExp> teach;  ///< a hero's level does not pass the role's
};

/// The one way in which balances, bag and roster change: checks the costs, changes the player and sends the pushes.
///
/// The pushes stand where this is called, so a reply sent afterwards follows them; new heroes are announced last.
/// A level gained opens its features, and a hero won twice becomes fragments. Returns the grants, with packs opened.
Goods spendAndGrant(Call& call, const Deal& deal);

/// Fills a reply's reward list. A good of a kind that the message cannot name, as a damaged saved counter may give,
/// is left out rather than put into the message.
template <class Resources>
void listGoods(const Goods& goods, Resources& resources) {
  using Resource = typename Resources::value_type;
  for (const velmora::PrizeRes& good : goods) {
    if (!Resource::Type_IsValid(static_cast<int>(good.type))) continue;
    auto& resource = *resources.Add();
    resource.set_type(static_cast<decltype(resource.type())>(good.type));
    resource.set_object(good.object);
    resource.set_count(good.count);
  }
}

}  // namespace server
