#pragma once

#include <cstdint>
#include <vector>

#include "Classes/view/hero/operate/HeroPage.h"

namespace velmora {

class HeroEquipCell;

/// The equipment page of a hero: six slots, a button that dresses the best free item into each, and one to the forge.
/// After a dressing the slots that changed are shown again one after another.
class HeroEquip : public HeroPage {
 public:
  static HeroEquip* create() { return engine::make<HeroEquip>(); }
  bool init() override;

  void load(uint32_t heroId) override;
  /// Shows the slots whose items have changed, in turn, each with an effect.
  void fresh();

 private:
  void oneKeyEquip();
  void openForge() const;
  void reload();
  void listen();
  /// A request of a one-key burst was answered; the last answer redraws the slots.
  void dressAnswered(bool dressed);

  int pendingReplies_ = 0;
  bool oneKeyBusy_ = false;
  std::vector<Handle<HeroEquipCell>> cells_;
};

}  // namespace velmora
