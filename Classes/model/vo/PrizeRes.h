#pragma once

#include <cstdint>
#include <vector>

namespace msg {
class Resource;
}  // namespace msg

namespace velmora {

/// What a reward entry gives; the values are the protocol's resource types.
enum class CommonResourceType : uint32_t { Pack = 1, Property = 2, Item = 3, Hero = 4, None = 5 };

/// The role's numbers, as rewards, prices and property changes name them.
enum class PropertyTypeEnum : uint32_t {
  GameCoin = 1,
  Money,
  Exp,
  HeroExp,
  Strength,
  VipExp,
  Honor,
  LevelStars,
  HeroTicket,
  EquipTicket,
  ExtraTicket,
  TotalConsume,
  RichScore,
  SkillPoint,
  FirstShot,
  TotalObtain,
  TotalPay
};

/// One reward: `count` of the pack, property, item or hero `object`.
struct PrizeRes {
  CommonResourceType type = CommonResourceType::None;
  uint32_t object = 0;
  uint32_t count = 0;

  bool is(PropertyTypeEnum property) const {
    return type == CommonResourceType::Property && object == static_cast<uint32_t>(property);
  }
  bool operator==(const PrizeRes&) const = default;
};

namespace InfoUtil {

PrizeRes proResource(const msg::Resource& resource);

/// The rewards of a repeated resource field, in order.
template <class Resources>
std::vector<PrizeRes> proResources(const Resources& resources) {
  std::vector<PrizeRes> prizes;
  prizes.reserve(resources.size());
  for (const auto& resource : resources) prizes.push_back(proResource(resource));
  return prizes;
}

}  // namespace InfoUtil

}  // namespace velmora
