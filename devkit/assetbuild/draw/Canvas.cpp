/*
 * Wraps a cairo context on an image in memory. Shape calls such as rect, star and path add to the
 * current path, which a fill or stroke then paints and clears. Transforms apply to what is added
 * after them. Except for draw, which copies a whole picture, painting therefore needs its shapes
 * built first.
 */
#include "devkit/assetbuild/draw/Canvas.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "devkit/assetbuild/frame/Diagnostics.h"

namespace assetbuild {

namespace {

constexpr int kMaxSide = 8192;

cairo_t* createContext(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    throw SourceError("a picture cannot be " + std::to_string(width) + "x" + std::to_string(height));
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // The context holds its own reference to the surface, which from here on lives as long as the
  // context does.
  cairo_surface_destroy(surface);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  return cr;
}

size_t numbersTakenBy(char command) { return command == 'C' ? 6 : command == 'Q' ? 4 : 2; }

void addSegment(cairo_t* cr, char command, const std::array<double, 6>& n) {
  double x = 0;
  double y = 0;
  cairo_get_current_point(cr, &x, &y);
  switch (command) {
    case 'M': return cairo_move_to(cr, n[0], n[1]);
    case 'C': return cairo_curve_to(cr, n[0], n[1], n[2], n[3], n[4], n[5]);
    case 'Q':
      // Cairo has only cubic curves, so the one control point becomes two, each two thirds of the
      // way from an end towards it. From 0,0 by 30,30 to 60,0 they are 20,20 and 40,20.
      return cairo_curve_to(cr, (x + 2 * n[0]) / 3, (y + 2 * n[1]) / 3, (n[2] + 2 * n[0]) / 3, (n[3] + 2 * n[1]) / 3,
                            n[2], n[3]);
    default: return cairo_line_to(cr, n[0], n[1]);
  }
}

}  // namespace

Canvas::Canvas(int width, int height) : cr_(createContext(width, height), cairo_destroy) {}

std::span<uint32_t> Canvas::pixels() const {
  // Finishes pending drawing before the memory is read. The pixels are ARGB with colours
  // premultiplied by alpha, and rows of four-byte pixels need no padding, so one span covers them
  // all.
  cairo_surface_flush(surface());
  cairo_surface_mark_dirty(surface());
  return {reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface())),
          static_cast<size_t>(width()) * height()};
}

Canvas& Canvas::translate(double x, double y) {
  cairo_translate(cr(), x, y);
  return *this;
}

// Negative factors pass and mirror the drawing.
Canvas& Canvas::scale(double x, double y) {
  // A transform that flattens the plane would put the context out of use for good.
  const auto usable = [](double factor) { return std::abs(factor) < 1e-4 ? 1e-4 : factor; };
  cairo_scale(cr(), usable(x), usable(y));
  return *this;
}

Canvas& Canvas::rotate(double degrees) {
  cairo_rotate(cr(), degrees * kPi / 180);
  return *this;
}

Canvas& Canvas::rect(Box box, double radius) {
  if (box.side() <= 0) return *this;
  const double r = std::clamp(radius, 0.0, box.side() / 2);
  // Without a new sub-path, cairo_arc would draw a line from the previous point to the first
  // corner. The sides need no calls, as each arc is joined to the one before.
  cairo_new_sub_path(cr());
  cairo_arc(cr(), box.right() - r, box.y + r, r, -kPi / 2, 0);
  cairo_arc(cr(), box.right() - r, box.bottom() - r, r, 0, kPi / 2);
  cairo_arc(cr(), box.x + r, box.bottom() - r, r, kPi / 2, kPi);
  cairo_arc(cr(), box.x + r, box.y + r, r, kPi, kPi * 1.5);
  cairo_close_path(cr());
  return *this;
}

Canvas& Canvas::ellipse(Box box) {
  const Scope scope(*this);
  // Cairo fixes points under the transform in force when they are added, so the stretch is needed
  // only while the unit circle is built.
  translate(box.cx(), box.cy()).scale(box.w / 2, box.h / 2);
  cairo_new_sub_path(cr());
  cairo_arc(cr(), 0, 0, 1, 0, kTurn);
  cairo_close_path(cr());
  return *this;
}

Canvas& Canvas::star(Box box, int points, double inner) {
  cairo_new_sub_path(cr());
  // Corners alternate between tip and notch, clockwise from the top. Five points make ten corners
  // 36 degrees apart; an inner of 0.5 puts the notches halfway between centre and tips.
  for (int i = 0; i < 2 * points; ++i) {
    const double reach = i % 2 == 0 ? 0.5 : inner / 2;
    const double angle = i * kPi / points;
    lineTo(box.cx() + std::sin(angle) * reach * box.w, box.cy() - std::cos(angle) * reach * box.h);
  }
  cairo_close_path(cr());
  return *this;
}

Canvas& Canvas::moveTo(double x, double y) {
  cairo_move_to(cr(), x, y);
  return *this;
}

Canvas& Canvas::lineTo(double x, double y) {
  cairo_line_to(cr(), x, y);
  return *this;
}

// Reads capital letters followed by absolute coordinates. A letter holds for further sets of
// numbers, except that a move turns into lines: "M0 0 10 0 10 10" moves once and draws two lines.
Canvas& Canvas::path(std::string_view commands) {
  char command = 'M';
  std::array<double, 6> numbers{};
  size_t count = 0;
  const char* end = commands.data() + commands.size();
  for (const char* at = commands.data(); at < end;) {
    if (*at == ' ' || std::isupper(static_cast<unsigned char>(*at))) {
      if (*at == 'Z') cairo_close_path(cr());
      if (*at != ' ') command = *at;
      ++at;
      continue;
    }
    // Advances by at least one character, so the loop ends even where no number can be read.
    at = std::max(at + 1, std::from_chars(at, end, numbers[count]).ptr);
    if (++count < numbersTakenBy(command)) continue;
    addSegment(cr(), command, numbers);
    count = 0;
    if (command == 'M') command = 'L';
  }
  return *this;
}

Canvas& Canvas::path(std::string_view commands, Box box) {
  const Scope scope(*this);
  // Commands are written on a grid of 100 by 100: in a box 40 wide, x = 50 lands 20 from its left
  // edge.
  return translate(box.x, box.y).scale(box.w / 100, box.h / 100).path(commands);
}

void Canvas::setGradient(cairo_pattern_t* gradient, std::initializer_list<ColorStop> stops) {
  for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(gradient, at, c.r, c.g, c.b, c.a);
  cairo_set_source(cr(), gradient);
  // The context has taken its own reference, so this releases the one handed in by the caller.
  cairo_pattern_destroy(gradient);
}

void Canvas::setPaint(const Paint& paint) {
  double left = 0, top = 0, right = 0, bottom = 0;
  cairo_path_extents(cr(), &left, &top, &right, &bottom);
  // The gradient runs from the top to the bottom of the current path, which must still be there.
  // The small addition keeps its ends apart for a level line.
  setGradient(cairo_pattern_create_linear(0, top, 0, bottom + 0.01), {{0, paint.top}, {1, paint.bottom}});
}

void Canvas::fill(const Paint& paint) {
  setPaint(paint);
  cairo_fill(cr());
}

void Canvas::stroke(const Paint& paint, double width) {
  setPaint(paint);
  cairo_set_line_width(cr(), width);
  cairo_stroke(cr());
}

void Canvas::outlined(const Paint& paint, const Paint& line, double width) {
  setPaint(line);
  // The stroke is centred on the path and the fill then covers its inner half, so a width of 3 is
  // stroked as 6 and shows 3 outside.
  cairo_set_line_width(cr(), 2 * width);
  cairo_stroke_preserve(cr());
  fill(paint);
}

void Canvas::fillLinear(double x0, double y0, double x1, double y1, std::initializer_list<ColorStop> stops) {
  setGradient(cairo_pattern_create_linear(x0, y0, x1, y1), stops);
  cairo_fill(cr());
}

void Canvas::fillRadial(Box box, std::initializer_list<ColorStop> stops) {
  const Scope scope(*this);
  // The box shapes only the gradient, from stop 0 at its centre to stop 1 at its edge; the path
  // was fixed earlier and is not scaled.
  translate(box.cx(), box.cy()).scale(box.w / 2, box.h / 2);
  setGradient(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1), stops);
  cairo_fill(cr());
}

void Canvas::draw(const Canvas& picture, Box box, double alpha) {
  const Scope scope(*this);
  translate(box.x, box.y).scale(box.w / picture.width(), box.h / picture.height());
  cairo_set_source_surface(cr(), picture.surface(), 0, 0);
  // Paints without a path. Beyond the picture's edges the source is transparent, so only the box
  // changes.
  cairo_paint_with_alpha(cr(), alpha);
}

}  // namespace assetbuild
