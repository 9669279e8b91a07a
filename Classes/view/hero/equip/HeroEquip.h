#pragma once

#include <cstdint>
#include <vector>

#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/common/Layout.h"
#include "lumo/widget/Widget.h"

namespace velmora {

class HeroEquipCell;

/// The equipment page of a hero: six slots, a button that dresses the best free item into each, and one to the forge.
/// After a dressing the slots that changed are shown again one after another.
class HeroEquip : public lumo::Widget, public DataProtocol {
 public:
  static HeroEquip* create() { return engine::make<HeroEquip>(); }
  bool init() override;

  void load(uint32_t heroId);
  /// Shows the slots whose items have changed, in turn, each with an effect.
  void fresh();

  void onEnter() override;
  void onExit() override;
  void onSocketData(CommData* data) override;

 private:
  void oneKeyEquip();
  void openForge() const;
  void reload();

  uint32_t heroId_ = 0;  ///< 0 while no hero is shown; replies replace the heroes
  int pendingReplies_ = 0;
  bool oneKeyBusy_ = false;
  Layout layout_;
  std::vector<Handle<HeroEquipCell>> cells_;
};

}  // namespace velmora
