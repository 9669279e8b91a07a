#pragma once

#include <string>
#include <vector>

#include "devkit/assetbuild/draw/Canvas.h"

/// Work on finished pixels: filters, cropping, packing and file formats.
namespace assetbuild {

void blur(Canvas& canvas, double radius);
void desaturate(Canvas& canvas);
/// Lays a colour over what is drawn, keeping its shape.
void tint(Canvas& canvas, Rgba color);
Canvas crop(const Canvas& canvas, Box box);
/// The box around all that is drawn; one pixel when nothing is.
Box inkBounds(const Canvas& canvas);

/// Pictures side by side on one sheet, with a gap that keeps filtering from bleeding.
struct Sheet {
  Canvas canvas;
  std::vector<Box> places;
};
Sheet packSheet(const std::vector<Canvas>& pictures);

std::string encodePng(const Canvas& canvas);
/// What is clear comes out black.
std::string encodeJpeg(const Canvas& canvas);
/// Reads a ".png" or ".jpg" file.
Canvas loadPicture(const std::string& path);

}  // namespace assetbuild
