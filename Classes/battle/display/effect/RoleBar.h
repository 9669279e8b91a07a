#pragma once

#include <cstdint>

#include "Classes/app/EngineTypes.h"
#include "engine/scene/Node.h"
#include "lumo/core/Forward.h"

namespace velmora {

/// A small bar over a fighter: red for skill points, green for hit points.
class RoleBar : public engine::Node {
 public:
  enum class Type : int32_t { Sp = 1, Hp = 2 };

  static RoleBar* create(Type type);

  using Node::init;
  bool init(Type type);
  /// 0 to 100, over 0.1 s.
  void setPercentage(float percent);
  lumo::ProgressTimer* getBar() const { return bar_; }

 private:
  lumo::ProgressTimer* bar_ = nullptr;
};

}  // namespace velmora
