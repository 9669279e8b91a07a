#pragma once

#include <cstdint>
#include <string>

#include "Classes/view/equip/panel/EquipOperateProtocol.h"

namespace velmora {

class ItemWakeCfg;
class TreasureItemVO;

/// The workshop's awakening tab: a treasure now and after its next awakening, with both lists of attributes, the two
/// materials and the price of the step; and the return of the last step, which gives materials back.
class ForgeTreasureAwake : public EquipOperateProtocol {
 public:
  static ForgeTreasureAwake* create() { return engine::make<ForgeTreasureAwake>(); }
  bool init() override;

  void load(uint64_t entityId) override;

  static bool isEnoughCoin(const ItemWakeCfg& row);
  /// The return price, as mark-up.
  static std::string getCoinRichText(const ItemWakeCfg& row);
  /// What the return gives back, as mark-up.
  static std::string getReturnStuffRichText(const ItemWakeCfg& row);

 private:
  void showEmpty();
  void showBelowMaximum(const TreasureItemVO& treasure, const ItemWakeCfg& next);
  void onAwakeClicked();
  void onAwakeReturnClicked();
  void showAwoken();
  /// The last step has been given back, and its materials with it.
  void showReturned();
};

}  // namespace velmora
