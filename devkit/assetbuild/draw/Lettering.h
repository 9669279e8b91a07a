#pragma once

#include <filesystem>
#include <string>

#include "devkit/assetbuild/draw/Canvas.h"

namespace assetbuild {

enum class Align { Centre, Left, Right };

struct Lettering {
  double size = 22;
  Paint fill = palette::kCream;
  Paint border = palette::kNone;
  double line = 0;
  /// How much each stroke is thickened, as a share of the size: the face has one weight only.
  double weight = 0.012;
  /// Whether the outline has a shadow below it.
  bool raised = false;
  Align align = Align::Centre;

  /// Bold and outlined, for captions and numbers.
  static Lettering display(double size, const Paint& fill);
  /// How far the ink reaches beyond the plain letters.
  double margin() const { return line + weight * size; }
};

/// The advance of the text and the height of its lines, in pixels.
Box measureText(const std::string& text, double size);
/// Draws the text in the middle of the box, smaller if it would not fit.
void drawText(Canvas& canvas, const std::string& text, Box box, const Lettering& lettering);
/// Draws a colour glyph as large as the box allows. Throws when no font has it.
void drawGlyph(Canvas& canvas, const std::string& glyph, Box box, double alpha = 1);
/// The installed file of the face that all text uses.
std::filesystem::path textFaceFile();

}  // namespace assetbuild
