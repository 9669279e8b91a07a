#pragma once

#include <string>

#include "Classes/app/EngineTypes.h"
#include "lumo/widget/Widget.h"

namespace velmora {

/// A straight line between two points, in a plain colour or as a stretched picture ("drawline"). Its height is its
/// thickness.
class DrawLine : public lumo::Widget {
 public:
  static DrawLine* create() { return engine::make<DrawLine>(); }
  /// Both forms leave the placing to `setPosition2`: the two points are not applied.
  static DrawLine* create(int thickness, Color color, Vec2 start = {}, Vec2 end = {});
  static DrawLine* create(int thickness, const std::string& picture, const Rect& capInsets, Vec2 start = {},
                          Vec2 end = {});
  bool init() override;

  /// Makes it a plain line of that colour, alpha included.
  void setColor(const Color& color) override;
  void setSource(const std::string& picture, const Rect& capInsets = {});
  /// The two ends, in the parent's space.
  void setPosition2(Vec2 start, Vec2 end);

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  lumo::ScaleImage* picture_ = nullptr;
  lumo::ShapeRect* rectangle_ = nullptr;
  lumo::Widget* shown_ = nullptr;  ///< one of the two, or neither at first
  Vec2 start_;
  float angle_ = 0;
};

}  // namespace velmora
