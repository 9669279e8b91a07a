#pragma once

#include <cstdint>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The description of a battle-wide status, hanging below its icon while a finger rests on it. One serves every icon,
/// and lives for as long as any icon does.
class BuffDesc : public ViewPanel {
 public:
  static BuffDesc* create() { return engine::make<BuffDesc>(); }
  /// The shared one, made on first use.
  static BuffDesc* getShared();
  /// The shared one if it has been made, else null.
  static BuffDesc* findShared();
  /// Lets go of the shared one, which goes once it has left the screen.
  static void destroyShared();

  bool init() override;
  void load(uint32_t statusId, uint16_t round);
  /// Shows the panel with its top-left corner 20 below the anchor's lower-left corner.
  void show(engine::Node* anchor);
  using ViewPanel::show;

 protected:
  Vec2 placeInWindow() const override;

 private:
  WeakHandle<engine::Node> anchor_;
};

}  // namespace velmora
