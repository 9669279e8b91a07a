#pragma once

#include <cstdint>

#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/ViewPanel.h"

namespace lumo {
class Label;
class Widget;
}  // namespace lumo

namespace velmora {

/// Popup that introduces an item or a currency. Any tap closes it.
class ItemIntroPanel : public ViewPanel {
 public:
  /// Null for an item or a property that the tables lack.
  static ItemIntroPanel* create(CommonResourceType type, uint32_t id) { return engine::make<ItemIntroPanel>(type, id); }
  /// Creates it and puts it on top.
  static void open(CommonResourceType type, uint32_t id);
  using ViewPanel::init;
  bool init(CommonResourceType type, uint32_t id);

 protected:
  void onTouchEnded(engine::Touch*, engine::Event*) override { hide(); }

 private:
  bool showProperty(uint32_t id);
  bool showItem(uint32_t cid);
  void showResource(lumo::Widget* icon, lumo::Label* name, const std::string& description);
};

}  // namespace velmora
