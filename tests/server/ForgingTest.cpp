#include <gmock/gmock.h>

#include <algorithm>

#include "Classes/base/ViewFunc.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "item.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace {

using namespace velmora;
namespace item = msg::item;
using Kind = CommonResourceType;
using Property = PropertyTypeEnum;
using testing::ElementsAre;

constexpr uint32_t kBlueSword = 60103;  ///< holes for types 1, 4 and any
constexpr uint32_t kGreenSword = 60102;
constexpr uint32_t kRuby = 5101;  ///< type 1
constexpr uint32_t kTopRuby = 5108;
constexpr uint32_t kTopaz = 5201;  ///< type 2

/// Enhancing, extras and gems, as the server judges them, for a player of level 20 without VIP.
class Forging : public testing::Test {
 protected:
  Forging() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    server.createRole("ann");
    const auto exp = cfgRow<ExpLvCfg>(20)->getExp_total();
    server.edit("ann", [exp](auto& player) {
      (*player.mutable_properties())[static_cast<uint32_t>(Property::Exp)] = exp;
      (*player.mutable_properties())[static_cast<uint32_t>(Property::GameCoin)] = 100000;
      player.add_features(static_cast<uint32_t>(ViewFunc::EquipExtra));
    });
    server.grant("ann", {{Kind::Item, kBlueSword, 1},
                         {Kind::Item, kGreenSword, 1},
                         {Kind::Item, kRuby, 4},
                         {Kind::Item, kTopaz, 1},
                         {Kind::Item, kTopRuby, 3}});
    bot.enterAs("ann");
  }

  void setBalance(Property property, uint32_t value) {
    server.edit("ann", [=](auto& player) { (*player.mutable_properties())[static_cast<uint32_t>(property)] = value; });
  }
  const item::ItemDetailInfo* held(uint32_t itemId) {
    player_ = server.player("ann");
    for (const auto& owned : player_.items()) {
      if (owned.base().baseid() == itemId) return &owned;
    }
    return nullptr;
  }
  uint32_t count(uint32_t itemId) {
    const auto* found = held(itemId);
    return found ? found->base().count() : 0;
  }
  uint64_t entity(uint32_t itemId) { return held(itemId)->base().entityid(); }
  std::vector<uint32_t> holes(uint32_t pieceId) {
    const auto& gems = held(pieceId)->equip().gems();
    return {gems.begin(), gems.end()};
  }
  uint32_t balance(Property property) { return server.balance("ann", property); }
  /// Refused with the code, and nothing kept.
  template <class Request>
  void expectRefused(const Request& request, uint32_t code) {
    const std::string before = server.player("ann").DebugString();
    EXPECT_EQ(bot.send(request), code) << request.ShortDebugString();
    EXPECT_EQ(server.player("ann").DebugString(), before);
  }
  item::MessageEnhanceRequest enhance(uint32_t pieceId, uint32_t operate) {
    item::MessageEnhanceRequest request;
    request.set_entityid(entity(pieceId));
    request.set_operate(operate);
    return request;
  }
  item::MessageMountGemRequest mount(uint32_t pieceId, uint32_t slot, uint32_t gem) {
    item::MessageMountGemRequest request;
    request.set_entityid(entity(pieceId));
    request.set_slot(slot);
    request.set_baseid(gem);
    return request;
  }
  item::MessageCompoundGemRequest compound(uint64_t entityId, uint32_t operate, uint32_t slot = 0) {
    item::MessageCompoundGemRequest request;
    request.set_entityid(entityId);
    request.set_operate(operate);
    request.set_slot(slot);
    return request;
  }
  item::MessageExtrasRequest reroll(uint32_t pieceId, const std::vector<uint32_t>& positions) {
    item::MessageExtrasRequest request;
    request.set_entityid(entity(pieceId));
    for (const uint32_t position : positions) {
      auto& unit = *request.add_extra();
      unit.set_pos(position);
      unit.set_state(1);
    }
    return request;
  }

  test::TestServer server;
  test::Bot bot{server};
  test::SavedPlayer player_;
};

TEST_F(Forging, EnhancingChargesTheStepAndStopsAtTheRoleLevel) {
  const uint32_t coins = balance(Property::GameCoin);
  ASSERT_EQ(bot.send(enhance(kBlueSword, 1)), 0u);
  EXPECT_EQ(held(kBlueSword)->equip().level(), 2u);
  EXPECT_EQ(balance(Property::GameCoin), coins - *rules::enhanceCost(1, kWeaponPlace));
  const auto ids = bot.inboxIds();
  const auto push = std::ranges::find(ids, eMessageRole_PropChange_S);
  EXPECT_LT(push, std::ranges::find(ids, eMessageItem_Enhance_S)) << "the balance comes before the reply";

  expectRefused(enhance(kBlueSword, 2), item::eErrorcodeItem_EnhanceVipLvNotEnough);
  expectRefused(enhance(kBlueSword, 3), item::eErrorcodeItem_EnhanceInvalidOperate);
  expectRefused(enhance(kRuby, 1), item::eErrorcodeItem_EnhanceNotEquip);
  server.edit("ann", [](auto& player) {
    for (auto& owned : *player.mutable_items()) {
      if (owned.has_equip()) owned.mutable_equip()->set_level(20);
    }
  });
  expectRefused(enhance(kBlueSword, 1), item::eErrorcodeItem_EnhanceLVNotEnough);
  server.edit("ann", [](auto& player) {
    for (auto& owned : *player.mutable_items()) {
      if (owned.has_equip()) owned.mutable_equip()->set_level(5);
    }
  });
  setBalance(Property::GameCoin, *rules::enhanceCost(5, kWeaponPlace) - 1);
  expectRefused(enhance(kBlueSword, 1), item::eErrorcodeItem_EnhanceCoinNotEnough);
}

TEST_F(Forging, AGemGoesIntoAnOpenHoleOfItsTypeAndComesOutForItsPrice) {
  ASSERT_THAT(holes(kBlueSword), ElementsAre(kGemHoleLocked, kGemHoleLocked, kGemHoleLocked));
  expectRefused(mount(kBlueSword, 0, kTopaz), item::eErrorcodeItem_MountSlotNotMatch);
  expectRefused(mount(kBlueSword, 3, kRuby), item::eErrorcodeItem_MountSlotInvalid);
  // The second hole opens at level 10, the third at 20 and with VIP 3.
  expectRefused(mount(kBlueSword, 1, 5401), item::eErrorcodeItem_MountSlotInvalid);
  expectRefused(mount(kBlueSword, 2, kTopaz), item::eErrorcodeItem_MountSlotInvalid);
  server.edit("ann", [](auto& player) {
    for (auto& owned : *player.mutable_items()) {
      if (owned.has_equip()) owned.mutable_equip()->set_level(10);
    }
  });
  expectRefused(mount(kBlueSword, 1, 5401), item::eErrorcodeItem_MountGemNotEnough);

  ASSERT_EQ(bot.send(mount(kBlueSword, 0, kRuby)), 0u);
  EXPECT_THAT(holes(kBlueSword), ElementsAre(kRuby, kGemHoleLocked, kGemHoleLocked)) << "only the hole used opens";
  EXPECT_EQ(count(kRuby), 3u);
  const auto ids = bot.inboxIds();
  EXPECT_LT(std::ranges::find(ids, eMessageItem_BagChangeList_S), std::ranges::find(ids, eMessageItem_MountGem_S));
  expectRefused(mount(kBlueSword, 0, kRuby), item::eErrorcodeItem_MountSlotInvalid);  // the hole is taken

  item::MessageUnmountGemRequest off;
  off.set_entityid(entity(kBlueSword));
  off.set_slot(1);
  expectRefused(off, item::eErrorcodeItem_UnmountSlotInvalid);
  off.set_slot(0);
  const uint32_t coins = balance(Property::GameCoin);
  ASSERT_EQ(bot.send(off), 0u);
  EXPECT_EQ(holes(kBlueSword)[0], kGemHoleEmpty);
  EXPECT_EQ(count(kRuby), 4u) << "back onto its stack";
  EXPECT_EQ(balance(Property::GameCoin), coins - cfgRow<ItemGemCfg>(kRuby)->getRemovecoin());
}

TEST_F(Forging, GemsMergeInThreesUpToTheTopLevel) {
  const ItemGemCfg& ruby = *cfgRow<ItemGemCfg>(kRuby);
  const uint32_t coins = balance(Property::GameCoin);
  ASSERT_EQ(bot.send(compound(entity(kRuby), 0)), 0u);
  EXPECT_EQ(count(kRuby), 1u);
  EXPECT_EQ(count(ruby.getUpgradeid()), 1u);
  EXPECT_EQ(balance(Property::GameCoin), coins - ruby.getGamecoin());
  expectRefused(compound(entity(kRuby), 1), item::eErrorcodeItem_CompoundGemNotEnough);
  expectRefused(compound(entity(kTopRuby), 0), item::eErrorcodeItem_CompoundMaxLevel);
  expectRefused(compound(entity(kBlueSword), 0, 0), item::eErrorcodeItem_CompoundSlotInvalid);
  expectRefused(compound(999999, 0), item::eErrorcodeItem_CompoundInvalidEntityID);

  server.grant("ann", {{Kind::Item, kRuby, 9}});
  bot.poll();
  setBalance(Property::GameCoin, ruby.getGamecoin() * 2);
  ASSERT_EQ(bot.send(compound(entity(kRuby), 1)), 0u);
  EXPECT_EQ(count(kRuby), 4u) << "as often as the gold allows";
  EXPECT_EQ(count(ruby.getUpgradeid()), 3u);
  EXPECT_EQ(balance(Property::GameCoin), 0u);
}

TEST_F(Forging, ExtrasAreActivatedOnceAndRerolledAroundTheirLocks) {
  item::MessageActivateExtraRequest activate;
  activate.set_entityid(entity(kGreenSword));
  expectRefused(activate, item::eErrorcodeItem_ActivateQualityNotEnough);
  activate.set_entityid(entity(kBlueSword));
  expectRefused(reroll(kBlueSword, {}), item::eErrorcodeItem_ExtraNotActivate);
  setBalance(Property::ExtraTicket, 0);
  const uint32_t coins = balance(Property::GameCoin);
  ASSERT_EQ(bot.send(activate), 0u);
  EXPECT_EQ(held(kBlueSword)->equip().extras_size(), 3);
  EXPECT_EQ(balance(Property::GameCoin), coins - rules::extraPrice(3, false, 0, 0).gameCoin);
  expectRefused(activate, item::eErrorcodeItem_ActivateHasActivate);

  expectRefused(reroll(kBlueSword, {1, 2, 3}), item::eErrorcodeItem_ExtraInvalidPos);
  expectRefused(reroll(kBlueSword, {2, 2}), item::eErrorcodeItem_ExtraInvalidPos);
  expectRefused(reroll(kBlueSword, {4}), item::eErrorcodeItem_ExtraInvalidPos);
  setBalance(Property::Money, 29);
  expectRefused(reroll(kBlueSword, {3, 1}), item::eErrorcodeItem_ExtraMoneyNotEnough);

  setBalance(Property::Money, 30);
  setBalance(Property::ExtraTicket, 1);
  const auto before = held(kBlueSword)->equip().extras();
  const uint32_t gold = balance(Property::GameCoin);
  ASSERT_EQ(bot.send(reroll(kBlueSword, {3, 1})), 0u);
  const auto after = held(kBlueSword)->equip().extras();
  EXPECT_EQ(after[0].SerializeAsString(), before[0].SerializeAsString());
  EXPECT_EQ(after[2].SerializeAsString(), before[2].SerializeAsString());
  EXPECT_EQ(balance(Property::Money), 0u);
  EXPECT_EQ(balance(Property::ExtraTicket), 0u) << "a ticket in place of the gold";
  EXPECT_EQ(balance(Property::GameCoin), gold);
}

}  // namespace
