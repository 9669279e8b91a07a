#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <span>
#include <string_view>

#include "devkit/assetbuild/draw/Paint.h"

namespace assetbuild {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTurn = 2 * kPi;

/// A rectangle on a canvas, where y points down.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;

  static Box around(double cx, double cy, double w, double h) { return {cx - w / 2, cy - h / 2, w, h}; }
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  double side() const { return std::min(w, h); }
  Box inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
  Box inset(double margin) const { return inset(margin, margin); }
  Box moved(double dx, double dy) const { return {x + dx, y + dy, w, h}; }
  Box scaled(double factor) const { return around(cx(), cy(), w * factor, h * factor); }
  /// The largest centred box of that width over height.
  Box fitted(double aspect) const {
    const double width = std::min(w, h * aspect);
    return around(cx(), cy(), width, width / aspect);
  }
};

struct ColorStop {
  double at;
  Rgba color;
};

/// A picture being drawn. Shapes add to a path, which the painting calls use up: `canvas.circle(0, 0, 9).fill(gold)`.
class Canvas {
 public:
  /// Puts back the transform and the clip when it goes out of scope.
  class Scope {
   public:
    explicit Scope(Canvas& canvas) : cr_(canvas.cr()) { cairo_save(cr_); }
    ~Scope() { cairo_restore(cr_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    cairo_t* cr_;
  };

  /// Clear. Throws for a size that no texture can have.
  Canvas(int width, int height);

  int width() const { return cairo_image_surface_get_width(surface()); }
  int height() const { return cairo_image_surface_get_height(surface()); }
  Box bounds() const { return {0, 0, 1.0 * width(), 1.0 * height()}; }
  cairo_t* cr() const { return cr_.get(); }
  cairo_surface_t* surface() const { return cairo_get_target(cr()); }
  /// Premultiplied ARGB, row after row.
  std::span<uint32_t> pixels() const;

  Canvas& translate(double x, double y);
  Canvas& scale(double x, double y);
  Canvas& scale(double factor) { return scale(factor, factor); }
  Canvas& rotate(double degrees);

  Canvas& rect(Box box, double radius = 0);
  Canvas& ellipse(Box box);
  Canvas& circle(double x, double y, double radius) { return ellipse(Box::around(x, y, 2 * radius, 2 * radius)); }
  /// Points alternate between the box's ellipse and one `inner` times as large; the first is at the top.
  Canvas& star(Box box, int points, double inner);
  Canvas& moveTo(double x, double y);
  Canvas& lineTo(double x, double y);
  /// Absolute M, L, Q, C and Z commands as in SVG, each followed by blank-separated numbers.
  Canvas& path(std::string_view commands);
  /// The same, with 0 to 100 spanning the box each way.
  Canvas& path(std::string_view commands, Box box);

  void fill(const Paint& paint);
  void stroke(const Paint& paint, double width);
  /// Fills, with a line of that width around the outside.
  void outlined(const Paint& paint, const Paint& line, double width);
  void outlined(const Paint& paint, double width) { outlined(paint, paint.outline(), width); }
  void fillLinear(double x0, double y0, double x1, double y1, std::initializer_list<ColorStop> stops);
  /// From the centre of the box to its ellipse.
  void fillRadial(Box box, std::initializer_list<ColorStop> stops);
  void clip() { cairo_clip(cr()); }

  /// Draws another canvas, stretched over the box.
  void draw(const Canvas& picture, Box box, double alpha = 1);

 private:
  void setPaint(const Paint& paint);
  void setGradient(cairo_pattern_t* gradient, std::initializer_list<ColorStop> stops);

  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
};

}  // namespace assetbuild
