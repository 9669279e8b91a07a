#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "Classes/base/util/Numbers.h"
#include "Classes/config/TableList.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/PrizeRes.h"
#include "devkit/server/core/Numbering.h"
#include "saved.pb.h"

namespace server {

using Hero = msg::hero::HeroInfo;
using Item = msg::item::ItemDetailInfo;
using Property = velmora::PropertyTypeEnum;

inline constexpr int kFormationPlaces = 6;

/// The gem holes of a piece, the first three saved: a damaged row may hold more, which no reply lists.
inline std::span<const uint32_t> gemHoles(const Item& piece) {
  const auto& gems = piece.equip().gems();
  return {gems.data(), std::min(static_cast<size_t>(gems.size()), size_t{velmora::kGemHoleCount})};
}

/// The server's clock, in seconds since 1970.
int64_t now();
/// The local calendar day of a moment, in days since 1970.
int dayOf(int64_t time);
/// How long ago the moment was, by the server's clock; negative for one still to come. A saved moment at an end of the
/// range reads as long ago or far ahead instead of wrapping round.
inline int64_t secondsSince(int64_t moment) { return velmora::rules::difference(now(), moment); }

/// A player's saved state, with the questions that handlers ask of it.
///
/// Balances, the bag and the roster change through `spendAndGrant` (Deal.h), which also tells the client.
class Player {
 public:
  saved::Player data;

  uint32_t get(Property property) const;
  void set(Property property, uint32_t value) { (*data.mutable_properties())[static_cast<uint32_t>(property)] = value; }
  uint32_t level() const;
  uint32_t vipLevel() const;
  /// An empty row when the table lacks the player's level.
  const velmora::VipCfg& vip() const;
  bool hasFeature(uint32_t feature) const;
  /// The places of the formation, the first six saved: an older server or a damaged row may have saved more, which
  /// no battle, reply or reward counts.
  std::span<const uint32_t> seats() const {
    return {data.formation().data(), static_cast<size_t>(std::min(data.formation_size(), kFormationPlaces))};
  }
  /// 1 on the day of creation.
  uint32_t dayNumber() const { return data.day() - dayOf(data.created()) + 1; }

  /// Null when not owned. Removing or adding others leaves these pointers valid.
  Hero* findHero(uint32_t heroId);
  const Hero* findHero(uint32_t heroId) const { return const_cast<Player*>(this)->findHero(heroId); }
  Item* findItem(uint64_t entityId);
  /// The first entity of that item in the bag, as opposed to worn.
  Item* findInBag(uint32_t itemId);

  /// A counter that the day change clears: a msg::DoneType or one of the server's own (Numbering.h), and what it counts
  /// for (a level, say).
  uint32_t today(uint32_t counter, uint32_t subject = 0) const;
  /// Returns the new count, which stays at the most that it holds rather than wrapping to none.
  uint32_t countToday(uint32_t counter, uint32_t subject = 0, uint32_t times = 1);

  /// Applies what mere time brings: the day change, strength and skill points. The client works these out itself.
  /// A role that is `present` has come on this day, which the first week's rewards count; one that another's deed or
  /// a look from outside finds away has not.
  void catchUp(bool present = true);

 private:
  void growStrength();
  void growSkillPoints();
};

}  // namespace server
