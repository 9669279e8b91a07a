#pragma once

#include <functional>

#include "Classes/app/EngineTypes.h"
#include "engine/scene/Node.h"

namespace velmora {

/// The treasure box that a last blow knocks out of a monster: it pops out, bounces, wobbles and flies in an arc to the
/// treasure mark of the heads-up display. One box serves every drop; a new drop cuts off the one under way.
class DropBox : public engine::Node {
 public:
  static DropBox* create() { return engine::make<DropBox>(); }
  ~DropBox() override;

  bool init() override;
  /// Both points are in the box's parent. The drop lasts 1.52 s; the callback may be empty.
  void dropdown(Vec2 start, Vec2 end, const std::function<void()>& callback);

 private:
  bool holdsEffect_ = false;
};

}  // namespace velmora
