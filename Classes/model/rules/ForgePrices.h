#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora::rules {

// The terms of enchanting, of merging gems and of feeding treasures, which the screens show and the server charges.

inline constexpr uint32_t kTopEquipQuality = 5;
inline constexpr uint32_t kFirstExtraQuality = 3;
inline constexpr size_t kExtraCount = 3;
inline constexpr size_t kMaxExtraLocks = 2;
inline constexpr int kTopGemLevel = 8;

/// The "operate" field of an enhance request, and that of the two compound requests.
enum class EnhanceOperate : uint32_t { Once = 1, OneKey = 2 };
enum class CompoundOperate : uint32_t { Once = 0, All = 1 };

struct ExtraPrice {
  uint32_t gameCoin = 0;
  uint32_t money = 0;
  uint32_t tickets = 0;
};

/// What activating or re-rolling a piece's extras costs. A re-roll takes a ticket instead of coins when there is one.
ExtraPrice extraPrice(uint32_t quality, bool reroll, uint32_t ticketsHeld, size_t locks);

/// The gem that merges into this one; 0 for none.
uint32_t gemMaterialOf(uint32_t gemCid);

/// What a choice of materials is worth to a treasure: the items' own points, and those that their levels add.
struct FeedPoints {
  uint32_t base = 0;
  uint32_t added = 0;

  uint32_t total() const { return base + added; }
};

uint32_t feedPrice(FeedPoints points);
uint32_t treasureLevelCap(uint32_t quality);
/// The total of points at which a level begins.
uint32_t treasureLevelStart(uint32_t level);

struct TreasureProgress {
  uint32_t level = 0;
  float percent = 0;
};

/// Where a total of points leads. Beyond the table that is the last level, capped, at 100 %.
TreasureProgress treasureProgressAt(uint32_t points, uint32_t levelCap);
/// How far a treasure has come within the level that it has.
float treasureLevelPercent(uint32_t level, uint32_t points, uint32_t levelCap);

}  // namespace velmora::rules
