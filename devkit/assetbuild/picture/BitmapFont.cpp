/*
 * Draws a set of characters into one picture and writes the text file that tells where each one
 * lies and how to place it. Metrics are gathered while drawing; sheet positions are added after
 * packing, when they are known.
 */
#include "devkit/assetbuild/picture/BitmapFont.h"

#include <glib.h>

#include <cmath>
#include <sstream>

#include "devkit/assetbuild/draw/Lettering.h"
#include "devkit/assetbuild/draw/Pixels.h"

namespace assetbuild {

namespace {

constexpr double kLineHeight = 1.25;

// The 95 printable ASCII characters and the multiplication sign.
std::string defaultCharacters() {
  std::string characters;
  for (char c = ' '; c <= '~'; ++c) characters += c;
  return characters + "×";
}

}  // namespace

std::vector<std::string> makeBitmapFont(const std::string& name, double size, const Options& options) {
  Lettering lettering = Lettering::display(size, options.color(palette::kGold));
  lettering.border = options.paint("border", lettering.border);
  lettering.line = options.number("line", lettering.line);
  const std::string characters = options.value("chars").value_or(defaultCharacters());
  options.checkAllUsed("font");
  // Must precede the loop, since the `g_utf8` functions that step through the text expect valid
  // UTF-8.
  if (!g_utf8_validate(characters.c_str(), -1, nullptr)) throw SourceError("the characters are not UTF-8");

  // Each character is drawn in the middle of a roomy cell, then cut down to its ink.
  const long lineHeight = std::lround(size * kLineHeight);
  // Twice the line height: size 32 gives lines of 40 and cells of 80.
  const auto cellSide = static_cast<int>(lineHeight * 2);
  std::vector<Canvas> pictures;
  std::vector<std::string> metrics;
  for (const char* at = characters.c_str(); *at; at = g_utf8_next_char(at)) {
    const std::string character(at, g_utf8_next_char(at) - at);
    Canvas cell(cellSide, cellSide);
    drawText(cell, character, cell.bounds(), lettering);
    const Box ink = inkBounds(cell);
    const double advance = std::round(measureText(character, size).w + lettering.margin());
    const bool blank = character == " ";
    pictures.push_back(crop(cell, ink));
    std::ostringstream line;
    // Offsets run from the corner of a slot, `advance` wide and one line high, centred in the
    // cell. With a cell of 80, a line of 40 and an advance of 20, the slot starts at 30 across and
    // 20 down, so ink at 32, 26 gives offsets 2 and 6. A space has no ink to measure and gets 0.
    line << "char id=" << g_utf8_get_char(at)
         << " xoffset=" << (blank ? 0 : std::lround(ink.x - (cellSide - advance) / 2))
         << " yoffset=" << (blank ? 0 : std::lround(ink.y) - lineHeight / 2) << " xadvance=" << advance;
    metrics.push_back(line.str());
  }

  const Sheet sheet = packSheet(pictures);
  std::ostringstream font;
  font << "info face=\"" << name << "\" size=" << size << "\n"
       << "common lineHeight=" << lineHeight << " base=" << std::lround(size) << " scaleW=" << sheet.canvas.width()
       << " scaleH=" << sheet.canvas.height() << " pages=1\n"
       << "page id=0 file=\"" << name << ".png\"\n"
       << "chars count=" << metrics.size() << "\n";
  for (size_t i = 0; i < metrics.size(); ++i) {
    // Places share their index with `pictures`, and so with `metrics`.
    const auto [x, y, width, height] = sheet.places[i];
    font << metrics[i] << " x=" << x << " y=" << y << " width=" << width << " height=" << height << " page=0\n";
  }
  return {font.str(), encodePng(sheet.canvas)};
}

}  // namespace assetbuild
