#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/vo/AttributeVO.h"

namespace velmora::rules {

inline constexpr uint32_t kMaxEnhanceLevel = 100;

/// The game coin that takes a piece from `level` to the next; nothing at the top.
std::optional<uint32_t> enhanceCost(uint32_t level, uint32_t dressPlace);
/// The config id of the next quality of a piece's series; 0 for an unknown piece.
uint32_t upgradeTarget(uint32_t cid);
/// The material and game coin for upgrading a piece from `quality`; null when it cannot be upgraded.
const ItemUpgradeCfg* upgradeRow(uint32_t cid, uint32_t quality);
/// The hero's slot that an item fits; 0 for one that is not worn.
uint32_t dressPlaceOf(uint32_t cid);
/// Some pieces are for one sex only.
bool suitsHero(uint32_t cid, uint32_t heroId);
/// Whether a role of that level has the slot; the treasure slots open late.
bool isDressPlaceOpen(uint32_t dressPlace, uint32_t roleLevel);
/// What one of an item sells for at its enhance or upgrade level.
int sellPrice(uint32_t cid, uint32_t level);

/// The [min, max] bands of an extra attribute on a piece of quality 3, 4 or 5; empty for any other.
std::vector<std::vector<int>> extraBands(uint32_t extraId, uint32_t quality);
/// The band of a value, from 1 up to the quality; 0 below the first.
uint32_t extraGrade(uint32_t extraId, uint32_t quality, uint32_t value);

/// The gem type that a hole takes; 0 when the table does not say.
int gemHoleType(uint32_t cid, uint32_t hole);
/// The level that a piece needs for a hole to open.
uint32_t gemHoleLevel(uint32_t hole);
/// The first VIP level that opens a hole; 0 when none does.
uint32_t gemHoleVipLevel(uint32_t hole);
/// Whether a locked hole opens for a piece of that level and a player of that VIP level.
bool canOpenGemHole(uint32_t hole, uint32_t pieceLevel, uint32_t vipLevel);
/// The sum of the gems in a piece's holes.
AttributeVO gemAttributes(std::span<const uint32_t> holes);

uint32_t maxTreasureLevel();
/// What an item is worth as upgrade material: its own points, and those that a treasure's level adds.
uint16_t materialPoints(uint32_t cid);
uint16_t treasureLevelPoints(uint32_t level);
/// The level that a total of upgrade points reaches, up to `levelCap`.
uint32_t treasureLevelAt(uint32_t points, uint32_t levelCap);
/// The terms of awakening a treasure to a level, and of undoing it; null without a row.
const ItemWakeCfg* awakeRow(uint32_t cid, uint32_t level);
AttributeVO awakeAttributes(uint32_t cid, uint32_t level);

}  // namespace velmora::rules
