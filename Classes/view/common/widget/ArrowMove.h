#pragma once

#include <string>

#include "lumo/widget/Widget.h"

namespace velmora {

/// A picture, as a rule an arrow, that bobs up and down for ever ("arrowmove").
class ArrowMove : public lumo::Widget {
 public:
  static ArrowMove* create() { return engine::make<ArrowMove>(); }
  bool init() override;

  void setSource(const std::string& picture) { change(source_, picture); }
  /// The seconds that one way takes.
  void setDuration(float seconds) { change(duration_, seconds); }
  /// How high it rises; a negative distance goes down first.
  void setDistance(int points) { change(distance_, points); }

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  lumo::Image* image_ = nullptr;
  std::string source_;
  float duration_ = 0.2f;
  int distance_ = 1;
};

}  // namespace velmora
