#pragma once

#include <array>

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

/// A framed overview of the escort's buttons, opened by its name alone; its buttons only answer with a word.
class EscortShow : public BasePanel {
 public:
  static EscortShow* create() { return engine::make<EscortShow>(); }
  bool init() override;

 private:
  Layout layout_;
};

/// Three ships that sail a fixed course across the sea, opened by its name alone.
class RobInfo : public BasePanel {
 public:
  static RobInfo* create() { return engine::make<RobInfo>(); }
  bool init() override;

  void onEnter() override;
  void showAll();

  struct Pos3 {
    Vec2 start;
    Vec2 middle;
    Vec2 end;
  };
  static inline const std::array<Pos3, 3> m_posList{Pos3{{150, 318}, {222, 78}, {758, 76}},
                                                    Pos3{{208, 358}, {464, 248}, {756, 120}},
                                                    Pos3{{208, 410}, {701, 432}, {804, 168}}};

 private:
  Layout layout_;
  std::vector<Handle<lumo::Widget>> ships_;
};

}  // namespace velmora
