/*
 * Registers handlers for item, shop and treasure messages and keeps hero attributes in step with
 * what the heroes wear. A reply that changes an item goes first into bag() or treasures(); then
 * the item's wearer is looked up and recomputed. Dressing and undressing can change the wearer
 * itself, so there the lookup comes before the model is updated. Handlers that return nothing
 * leave the decoded reply to the listeners, while undressing builds its own object for them.
 */
#include <set>

#include "Classes/comm/messages/HandlerTable.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/item/TreasureInfo.h"
#include "Classes/model/dataInfo/shop/ShopInfo.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/model/vo/item/TakenOffVO.h"
#include "item.pb.h"

namespace velmora {
namespace {

// Gives 0 when the bag has no dress item with this id; refreshHero takes 0 to mean nobody and does
// nothing.
uint32_t wearerOf(uint64_t entityId) {
  const DressItemVO* item = bag().getDressItem(entityId);
  return item ? item->getHeroID() : 0;
}

void refreshHero(uint32_t heroId) {
  if (heroId != 0) heroes().updateHeroAttrs(heroId);
}

/// Ends every reply that has changed an item: recomputes the hero who wears it, if anybody does. The screens read
/// the decoded reply.
void updateHeroAttrs(uint64_t entityId) { refreshHero(wearerOf(entityId)); }

// Say piece 7 moves from hero 3 to hero 5 and displaces piece 9, which hero 5 wore. The set is {3,
// 5}: the loop refreshes 3 and skips 5, which is refreshed once at the end. A piece that nobody
// wore and that displaces nothing gives {0}, so only the new wearer is refreshed.
void onDressed(const msg::item::MessageDressResponse& reply) {
  // The piece may come off another hero, and so may the one that it displaces.
  const std::set formerWearers{wearerOf(reply.entityid()), reply.has_undressid() ? wearerOf(reply.undressid()) : 0};
  // Has to follow the lookups above, which need the old wearers, and precede the recomputing,
  // which needs the new state.
  bag().processDressMsg(reply);
  for (const uint32_t heroId : formerWearers) {
    if (heroId != reply.heroid()) refreshHero(heroId);
  }
  refreshHero(reply.heroid());
}

/// The reply's own hero id is not read: the screens learn the former wearer from the client's copy.
engine::Handle<TakenOffVO> onUndressed(const msg::item::MessageUndressResponse& reply) {
  // Read before the bag takes the reply, because the item may name no hero afterwards. The value
  // picks the hero to recompute and also goes to the listeners; it is 0 if nobody wore the piece.
  const uint32_t formerWearer = wearerOf(reply.entityid());
  bag().processUnDressMsg(reply);
  refreshHero(formerWearer);
  return engine::makeHandle<TakenOffVO>(reply.entityid(), formerWearer);
}

}  // namespace

void addItemHandlers(HandlerTable& table) {
  using namespace msg::item;
  table.apply<MessageItemDetailInfos>(eMessageItem_DetailInfos_S, bag, &ItemInfo::processInitMsg);
  table.apply<MessageBagChangeList>(eMessageItem_BagChangeList_S, bag, &ItemInfo::processBagChangeMsg);
  table.on<MessageDressResponse>(eMessageItem_Dress_S, onDressed);
  table.on<MessageUndressResponse>(eMessageItem_Undress_S, onUndressed);
  // The bag takes the reply before the wearer is recomputed; the other way round, the recomputing
  // would run before the change is in the model. The handlers below that end in updateHeroAttrs
  // keep the same order.
  table.on<MessageEnhanceResponse>(eMessageItem_Enhance_S, [](const auto& reply) {
    bag().processEnhanceMsg(reply);
    updateHeroAttrs(reply.entityid());
  });
  table.on<MessageUpgradeResponse>(eMessageItem_Upgrade_S, [](const auto& reply) {
    bag().processUpgradeMsg(reply);
    updateHeroAttrs(reply.entityid());
  });
  table.check<MessageUsePropResponse>(eMessageItem_UseProp_S);
  table.check<MessageSellResponse>(eMessageItem_Sell_S);
  table.on<MessageExtrasResponse>(eMessageItem_Extras_S, [](const auto& reply) {
    bag().processExtrasMsg(reply);
    updateHeroAttrs(reply.entityid());
  });
  table.on<MessageMountGemResponse>(eMessageItem_MountGem_S, [](const auto& reply) {
    bag().processMountGemMsg(reply);
    updateHeroAttrs(reply.entityid());
  });
  table.on<MessageUnmountGemResponse>(eMessageItem_UnmountGem_S, [](const auto& reply) {
    bag().processUnmountGemMsg(reply);
    updateHeroAttrs(reply.entityid());
  });
  table.on<MessageCompoundGemResponse>(eMessageItem_CompoundGem_S, [](const auto& reply) {
    bag().processCompoundGemMsg(reply);
    updateHeroAttrs(reply.entityid());
  });
  table.on<MessageActivateExtraResponse>(eMessageItem_ActivateExtra_S, [](const auto& reply) {
    bag().processActivateExtraMsg(reply);
    updateHeroAttrs(reply.entityid());
  });
  table.sync<MessageGetShopInfoResponse>(eMessageItem_GetShopInfo_S, shops);
  table.sync<MessageRefreshShopResponse>(eMessageItem_RefreshShop_S, shops);
  table.sync<MessageBuyArticleResponse>(eMessageItem_BuyArticle_S, shops);
  table.sync<MessageAllShopList>(eMessageItem_GetShopList_S, shops);
  table.sync<MessageOpenShopNotify>(eMessageItem_OpenShop_S, shops);
  // Changes no model: the new item comes with the bag's change list.
  table.pass<MessageCompoundEquipResponse>(eMessageItem_CompoundEquip_S);
  // The change goes into treasures(), yet the wearer is still looked up in bag() by the same
  // entity id. If the bag has no such dress item, no hero is recomputed.
  table.on<MessageTrumpUpLevelResponse>(eMessageItem_TrumpUpLevel_S, [](const auto& reply) {
    treasures().processTrumpUpLevelMsg(reply);
    updateHeroAttrs(reply.entityid());
  });
  table.on<MessageTrumpAwakeResponse>(eMessageItem_TrumpAwake_S, [](const auto& reply) {
    treasures().processTrumpCompoundGemMsg(reply);
    updateHeroAttrs(reply.entityid());
  });
  table.on<MessageTrumpAwakeReturnResponse>(eMessageItem_TrumpAwakeReturn_S, [](const auto& reply) {
    treasures().sync(reply);
    updateHeroAttrs(reply.entityid());
  });
}

}  // namespace velmora
