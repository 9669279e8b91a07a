#pragma once

#include <cstdint>
#include <string>

#include "Classes/comm/MsgID.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/view/common/RightClosePanel.h"

namespace velmora {

/// Base of the popups that turn several of one bag item, and some coins, into another: once, or as often as possible.
class CompoundPopup : public RightClosePanel {
 public:
  /// The coins for one compound.
  int calPrice() const { return recipe_.price; }
  uint32_t hasNum() const;
  /// "held/needed"
  std::string needNum() const;
  bool needNumEnough() const;
  static bool gameCoinEnough(int coins);

 protected:
  struct Recipe {
    int source = 0;
    int result = 0;
    int count = 0;
    int price = 0;
  };

  /// `entityId` is the stack that is used up, and `request` the compound that `send` asks for.
  bool initCompound(uint64_t entityId, const Recipe& recipe, MsgID request);

  virtual void showCoinShortage() const = 0;
  virtual void send(uint64_t entityId, rules::CompoundOperate operate) const = 0;

 private:
  void updateData();
  void handlerFunc(rules::CompoundOperate operate);
  void compoundSucess();

  uint64_t entityId_ = 0;
  Recipe recipe_;
};

}  // namespace velmora
