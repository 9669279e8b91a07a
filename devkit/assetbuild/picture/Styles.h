#pragma once

#include <span>
#include <string_view>

#include "devkit/assetbuild/art/Options.h"
#include "devkit/assetbuild/draw/Canvas.h"

namespace assetbuild {

/// One way to draw a layer of a picture into a box.
struct Style {
  std::string_view name;
  void (*draw)(Canvas&, Box, const Options&);
};

std::span<const Style> surfaceStyles();
std::span<const Style> shapeStyles();
std::span<const Style> sceneryStyles();
std::span<const Style> puppetStyles();

/// Draws a picture from its layers: styles with their options, joined by "+". It has `density` pixels to the unit.
Canvas drawPicture(double width, double height, const Words& layers, double density = 1);

/// Draws the glyph and the text of a layer, side by side, in the middle of a surface painted with `ground`.
void drawContent(Canvas& canvas, Box box, const Options& options, const Paint& ground);
/// A soft light that fills the box's ellipse.
void drawGlow(Canvas& canvas, Box box, Rgba color);
/// A four-pointed glint.
void drawGlint(Canvas& canvas, Box box, Rgba color);
void drawRays(Canvas& canvas, Box box, Rgba color, int count);

}  // namespace assetbuild
