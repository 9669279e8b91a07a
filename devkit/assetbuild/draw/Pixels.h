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
/// The fade of a picture, for the bands that carry it on past its edges in a window of another shape, as a PNG: made
/// from the texels that the game reads from `encoded`, the picture's file, which a JPEG changes a little.
std::string encodeFade(const Canvas& picture, const std::string& encoded, bool jpeg);
/// Reads a ".png" or ".jpg" file.
Canvas loadPicture(const std::string& path);

}  // namespace assetbuild
