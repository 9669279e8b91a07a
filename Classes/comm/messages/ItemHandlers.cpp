#include <set>
#include <string>

#include "Classes/comm/messages/HandlerTable.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/item/TreasureInfo.h"
#include "Classes/model/dataInfo/shop/ShopInfo.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "item.pb.h"

namespace velmora {
namespace {

using engine::ValueMap;

uint32_t wearerOf(uint64_t entityId) {
  const DressItemVO* item = bag().getDressItem(entityId);
  return item ? item->getHeroID() : 0;
}

void refreshHero(uint32_t heroId) {
  if (heroId != 0) heroes().updateHeroAttrs(heroId);
}

/// Recomputes the hero who wears the item, if anybody does.
void updateHeroAttrs(uint64_t entityId) { refreshHero(wearerOf(entityId)); }

/// Ends every reply that has changed an item: recomputes its wearer, and names the item in the result.
ValueMap forged(uint64_t entityId, ValueMap result = {}) {
  updateHeroAttrs(entityId);
  result["entityid"] = std::to_string(entityId);
  return result;
}

ValueMap onDressed(const msg::item::MessageDressResponse& reply) {
  // The piece may come off another hero, and so may the one that it displaces.
  const std::set formerWearers{wearerOf(reply.entityid()), reply.has_undressid() ? wearerOf(reply.undressid()) : 0};
  bag().processDressMsg(reply);
  for (const uint32_t heroId : formerWearers) {
    if (heroId != reply.heroid()) refreshHero(heroId);
  }
  refreshHero(reply.heroid());
  return {{"heroid", reply.heroid()}, {"entityid", std::to_string(static_cast<int64_t>(reply.entityid()))}};
}

ValueMap onUndressed(const msg::item::MessageUndressResponse& reply) {
  const uint32_t formerWearer = wearerOf(reply.entityid());
  bag().processUnDressMsg(reply);
  refreshHero(formerWearer);
  return {{"heroid", formerWearer}, {"entityid", std::to_string(reply.entityid())}};
}

}  // namespace

void addItemHandlers(HandlerTable& table) {
  using namespace msg::item;
  table.apply<MessageItemDetailInfos>(eMessageItem_DetailInfos_S, bag, &ItemInfo::processInitMsg);
  table.apply<MessageBagChangeList>(eMessageItem_BagChangeList_S, bag, &ItemInfo::processBagChangeMsg);
  table.on<MessageDressResponse>(eMessageItem_Dress_S, onDressed);
  table.on<MessageUndressResponse>(eMessageItem_Undress_S, onUndressed);
  table.on<MessageEnhanceResponse>(eMessageItem_Enhance_S, [](const auto& reply) {
    bag().processEnhanceMsg(reply);
    return forged(reply.entityid(), {{"level", std::to_string(reply.level())}});
  });
  table.on<MessageUpgradeResponse>(eMessageItem_Upgrade_S, [](const auto& reply) {
    bag().processUpgradeMsg(reply);
    return forged(reply.entityid());
  });
  table.check<MessageUsePropResponse>(eMessageItem_UseProp_S);
  table.check<MessageSellResponse>(eMessageItem_Sell_S);
  table.on<MessageExtrasResponse>(eMessageItem_Extras_S, [](const auto& reply) {
    bag().processExtrasMsg(reply);
    return forged(reply.entityid());
  });
  // The inset tab reads the piece and the hole from the reply itself.
  table.on<MessageMountGemResponse>(eMessageItem_MountGem_S, [](const auto& reply) {
    bag().processMountGemMsg(reply);
    updateHeroAttrs(reply.entityid());
  });
  table.on<MessageUnmountGemResponse>(eMessageItem_UnmountGem_S, [](const auto& reply) {
    bag().processUnmountGemMsg(reply);
    return forged(reply.entityid());
  });
  table.on<MessageCompoundGemResponse>(eMessageItem_CompoundGem_S, [](const auto& reply) {
    bag().processCompoundGemMsg(reply);
    return forged(reply.entityid(), {{"baseid", reply.baseid()}});
  });
  table.on<MessageActivateExtraResponse>(eMessageItem_ActivateExtra_S, [](const auto& reply) {
    bag().processActivateExtraMsg(reply);
    return forged(reply.entityid());
  });
  table.sync<MessageGetShopInfoResponse>(eMessageItem_GetShopInfo_S, shops);
  table.sync<MessageRefreshShopResponse>(eMessageItem_RefreshShop_S, shops);
  table.sync<MessageBuyArticleResponse>(eMessageItem_BuyArticle_S, shops);
  table.sync<MessageAllShopList>(eMessageItem_GetShopList_S, shops);
  table.sync<MessageOpenShopNotify>(eMessageItem_OpenShop_S, shops);
  table.on<MessageCompoundEquipResponse>(eMessageItem_CompoundEquip_S, [](const auto& reply) {
    return ValueMap{{"baseID", reply.baseid()}};
  });
  table.on<MessageTrumpUpLevelResponse>(eMessageItem_TrumpUpLevel_S, [](const auto& reply) {
    treasures().processTrumpUpLevelMsg(reply);
    return forged(reply.entityid());
  });
  table.on<MessageTrumpAwakeResponse>(eMessageItem_TrumpAwake_S, [](const auto& reply) {
    treasures().processTrumpCompoundGemMsg(reply);
    return forged(reply.entityid());
  });
  table.on<MessageTrumpAwakeReturnResponse>(eMessageItem_TrumpAwakeReturn_S, [](const auto& reply) {
    treasures().sync(reply);
    return forged(reply.entityid());
  });
}

}  // namespace velmora
