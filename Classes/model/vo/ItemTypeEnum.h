#pragma once

#include <array>
#include <cstdint>

namespace velmora {

/// The "type" column of the item table. Values without a name are plain items.
enum class ItemTypeEnum : uint32_t { None = 0, Fragment = 3, Gem = 5, Equipment = 6, Treasure = 7 };

enum class ItemQualityEnum : uint32_t { White = 1, Green, Blue, Purple, Orange };

constexpr bool isWearable(ItemTypeEnum type) {
  return type == ItemTypeEnum::Equipment || type == ItemTypeEnum::Treasure;
}

/// Where an item is.
inline constexpr uint32_t kPlaceBag = 1;
inline constexpr uint32_t kPlaceWorn = 2;

/// A hero's slots ("dress places"): four for equipment, the weapon first, and two for treasures.
inline constexpr std::array<uint32_t, 6> kDressPlaces = {1, 2, 3, 4, 7, 8};
inline constexpr uint32_t kWeaponPlace = 1;
inline constexpr uint32_t kFirstTreasurePlace = 7;

/// A gem hole holds a gem's config id or one of two markers.
inline constexpr uint32_t kGemHoleCount = 3;
inline constexpr uint32_t kGemHoleEmpty = 88888;
inline constexpr uint32_t kGemHoleLocked = 99999;

/// An extra attribute's id is this plus the id of the attribute that it raises.
inline constexpr uint32_t kExtraIdBase = 100;

}  // namespace velmora
