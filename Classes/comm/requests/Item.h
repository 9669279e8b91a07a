#pragma once

#include <cstdint>
#include <string>

#include "Classes/comm/SocketComm.h"

/// The requests of the bag, forging and the shops. Each says whether it went out; while there is no connection nothing
/// does, and no reply comes.
namespace velmora::requests {

/// Puts a piece on a hero.
inline bool dress(uint64_t entityId, uint32_t heroId) {
  return SocketComm::getInstance()->send(eMessageItem_Dress_C, true, entityId, heroId);
}
inline bool undress(uint64_t entityId) {
  return SocketComm::getInstance()->send(eMessageItem_Undress_C, true, entityId);
}
/// Uses one of a stack.
inline bool useItem(uint64_t entityId) {
  return SocketComm::getInstance()->send(eMessageItem_UseProp_C, true, entityId, 1u, "");
}
/// Feeds so many of a stack to a hero; the screen shows its own wait.
inline bool feedHero(uint64_t entityId, uint32_t count, uint32_t heroId) {
  return SocketComm::getInstance()->send(eMessageItem_UseProp_C, false, entityId, count, std::to_string(heroId));
}
inline bool sell(const SellList& stacks) { return SocketComm::getInstance()->send(eMessageItem_Sell_C, true, stacks); }
/// `operate` is a `rules::CompoundOperate`; the enhancement shows its own wait.
inline bool enhance(uint64_t entityId, uint32_t operate) {
  return SocketComm::getInstance()->send(eMessageItem_Enhance_C, false, entityId, operate);
}
inline bool upgradeEquipment(uint64_t entityId) {
  return SocketComm::getInstance()->sendOnce(eMessageItem_Upgrade_C, entityId);
}
inline bool activateExtra(uint64_t entityId) {
  return SocketComm::getInstance()->sendOnce(eMessageItem_ActivateExtra_C, entityId);
}
/// Draws the extra attributes afresh, but for the locked positions (0 for none).
inline bool redrawExtras(uint64_t entityId, uint32_t firstLocked, uint32_t secondLocked) {
  return SocketComm::getInstance()->sendOnce(eMessageItem_Extras_C, entityId, firstLocked, secondLocked);
}
inline bool mountGem(uint64_t entityId, uint32_t slot, uint32_t gemId) {
  return SocketComm::getInstance()->send(eMessageItem_MountGem_C, true, entityId, slot, gemId);
}
inline bool unmountGem(uint64_t entityId, uint32_t slot) {
  return SocketComm::getInstance()->send(eMessageItem_UnmountGem_C, true, entityId, slot);
}
/// Merges gems: loose ones (slot 0) or the one in a slot of the piece.
inline bool compoundGem(uint64_t entityId, uint32_t operate, uint32_t slot) {
  return SocketComm::getInstance()->sendOnce(eMessageItem_CompoundGem_C, entityId, operate, slot);
}
inline bool compoundEquipment(uint64_t entityId, uint32_t operate) {
  return SocketComm::getInstance()->sendOnce(eMessageItem_CompoundEquip_C, entityId, operate);
}
/// Feeds materials to a treasure.
inline bool upgradeTreasure(const TreasureMaterials& feed) {
  return SocketComm::getInstance()->sendOnce(eMessageItem_TrumpUpLevel_C, feed);
}
inline bool awakeTreasure(uint64_t entityId) {
  return SocketComm::getInstance()->sendOnce(eMessageItem_TrumpAwake_C, entityId);
}
/// Undoes the awakening.
inline bool unawakeTreasure(uint64_t entityId) {
  return SocketComm::getInstance()->send(eMessageItem_TrumpAwakeReturn_C, true, entityId);
}
inline bool getShopInfo(uint32_t shopId) {
  return SocketComm::getInstance()->send(eMessageItem_GetShopInfo_C, true, shopId);
}
inline bool refreshShop(uint32_t shopId) {
  return SocketComm::getInstance()->sendOnce(eMessageItem_RefreshShop_C, shopId);
}
/// Buys what lies on a shelf of a shop.
inline bool buyArticle(uint32_t shopId, uint32_t shelf) {
  return SocketComm::getInstance()->sendOnce(eMessageItem_BuyArticle_C, shopId, shelf);
}

}  // namespace velmora::requests
