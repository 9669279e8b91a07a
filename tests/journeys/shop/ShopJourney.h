#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "tests/support/Journey.h"

namespace velmora {

/// The veteran in the bag, the shops and the recruiting hall.
class ShopJourney : public testing::Test, protected test::Journey {
 protected:
  using Property = PropertyTypeEnum;

  /// Before entering.
  void setBalance(Property property, uint32_t amount) {
    server().createRole(kVeteran);
    server().edit(kVeteran, [=](test::SavedPlayer& saved) {
      (*saved.mutable_properties())[static_cast<uint32_t>(property)] = amount;
    });
  }

  /// What the server holds, which the client must know too.
  uint32_t balance(Property property) {
    const uint32_t amount = server().balance(kVeteran, property);
    EXPECT_EQ(player().getProperty(property), amount);
    return amount;
  }

  uint32_t number(std::string_view path, const Node* root = nullptr) { return std::stoul("0" + text(path, root)); }

  /// Taps, and lets the answer come and popups open or close.
  void act(std::string_view path, Where where = Where::current()) {
    tap(path, where);
    waitForAnswers();
    wait(0.5f);
  }
  void act(const Node* node, Where where = Where::current()) {
    tap(node, where);
    waitForAnswers();
    wait(0.5f);
  }

  void expectRefusal(uint32_t code, Where where = Where::current()) {
    waitForText(CfgMgr::getInstance()->getErrorcodeDesc(code), 2, where);
  }
};

}  // namespace velmora
