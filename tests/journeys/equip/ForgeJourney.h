#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "item.pb.h"
#include "role.pb.h"
#include "tests/support/Journey.h"

namespace velmora {

/// The veteran at the forge, with a set of purple gear and a treasure on the leader.
class ForgeJourney : public testing::Test, protected test::Journey {
 protected:
  using Property = PropertyTypeEnum;
  static constexpr uint32_t kLeader = 10001;
  static constexpr uint32_t kSword = 60104;
  static constexpr uint32_t kPlate = 60304;
  static constexpr uint32_t kCrown = 60504;
  static constexpr uint32_t kBoots = 60604;
  static constexpr uint32_t kRing = 7001;

  void createVeteran() {
    if (!created_) server().createRole(kVeteran);
    created_ = true;
  }
  /// Before entering: the leader wears these, each at that level.
  void wear(std::initializer_list<uint32_t> pieces, uint32_t level = 1) {
    createVeteran();
    server().edit(kVeteran, [=](test::SavedPlayer& saved) {
      for (auto& item : *saved.mutable_items()) {
        if (std::ranges::find(pieces, item.base().baseid()) == pieces.end()) continue;
        item.mutable_base()->set_place(kPlaceWorn);
        if (item.has_equip()) {
          item.mutable_equip()->set_heroid(kLeader);
          item.mutable_equip()->set_level(level);
        } else {
          item.mutable_trump()->set_heroid(kLeader);
        }
      }
    });
  }
  void setBalance(Property property, uint32_t amount) {
    createVeteran();
    server().edit(kVeteran, [=](test::SavedPlayer& saved) {
      (*saved.mutable_properties())[static_cast<uint32_t>(property)] = amount;
    });
  }
  uint32_t balance(Property property) {
    const uint32_t amount = server().balance(kVeteran, property);
    EXPECT_EQ(player().getProperty(property), amount);
    return amount;
  }

  /// The worn piece of that kind, as the client has it.
  EquipmentItemVO* piece(uint32_t cid) {
    for (const auto& [id, item] : bag().getDict()) {
      if (item->getCid() == cid && item->getPlace() == kPlaceWorn) return dynamic_cast<EquipmentItemVO*>(item.get());
    }
    return nullptr;
  }
  /// The same as the server holds it.
  msg::item::ItemDetailInfo savedPiece(uint64_t entityId) {
    const test::SavedPlayer saved = server().player(kVeteran);
    for (const auto& item : saved.items()) {
      if (item.base().entityid() == entityId) return item;
    }
    return {};
  }
  /// Tells the client of its gold once more, as the server does whenever a currency changes.
  void pushGold() {
    msg::role::MessageRolePropChange change;
    auto& unit = *change.add_changelist();
    unit.set_prop(msg::eRoleProp_Gamecoin);
    unit.set_value(player().getGameCoin());
    server().push(change);
  }
  uint32_t number(std::string_view path, const Node* root = nullptr) { return std::stoul("0" + text(path, root)); }
  uint32_t leaderPower() { return heroes().findHeroByID(kLeader)->getPower(); }

  /// Taps, and lets the answer come and the effects play out.
  void act(std::string_view path, Where where = Where::current()) {
    tap(path, where);
    waitForAnswers();
    wait(1.2f);
  }
  void act(const Node* node, Where where = Where::current()) {
    tap(node, where);
    waitForAnswers();
    wait(1.2f);
  }
  void expectRefusal(uint32_t code, Where where = Where::current()) {
    EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(code), 2, where)) << where.line();
  }

 private:
  bool created_ = false;
};

}  // namespace velmora
