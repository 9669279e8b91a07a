/*
 * Lays out text and colour glyphs with Pango, paints them on a canvas, and finds the font file
 * behind the text. Both kinds start as a layout at one fixed size. Text becomes an outline path
 * that is scaled to its box, then stroked and filled in layers; a glyph is rendered once to a
 * cropped picture, kept per thread, that later draws stretch. Text that is not UTF-8, a missing
 * glyph or a missing text font ends in a SourceError.
 */
#include "devkit/assetbuild/draw/Lettering.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <map>

#include "devkit/assetbuild/draw/Pixels.h"
#include "devkit/assetbuild/frame/Diagnostics.h"

namespace assetbuild {

namespace {

constexpr const char* kTextFamily = "WenQuanYi Micro Hei";
constexpr const char* kGlyphFamily = "Noto Color Emoji";
/// All text is laid out at one size and scaled, so it measures the same at every size. Colour glyphs are bitmaps of it.
constexpr double kLayoutSize = 109;
/// The heights of a capital and of the tail of a "y", as shares of the size.
constexpr double kCapHeight = 0.72;
constexpr double kDescender = 0.22;

template <typename T>
using Owned = std::unique_ptr<T, void (*)(void*)>;

Owned<PangoLayout> layOut(const std::string& text, const char* family, Align align = Align::Centre) {
  if (!g_utf8_validate(text.c_str(), -1, nullptr)) throw SourceError("the text is not UTF-8");
  thread_local const Owned<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()),
                                                 g_object_unref);
  Owned<PangoLayout> layout(pango_layout_new(context.get()), g_object_unref);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family);
  pango_font_description_set_absolute_size(font, kLayoutSize * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  // Indexed by the value of Align, so the entries must follow the order of its enumerators.
  constexpr PangoAlignment kAlignments[] = {PANGO_ALIGN_CENTER, PANGO_ALIGN_LEFT, PANGO_ALIGN_RIGHT};
  pango_layout_set_alignment(layout.get(), kAlignments[static_cast<int>(align)]);
  pango_layout_set_text(layout.get(), text.c_str(), -1);
  return layout;
}

Box sizeOf(PangoLayout* layout) {
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  return {0, 0, 1.0 * width, 1.0 * height};
}

Canvas renderGlyph(const std::string& glyph) {
  const auto layout = layOut(glyph, kGlyphFamily);
  if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) throw SourceError("no font has the glyph " + glyph);
  constexpr int kMargin = 16;
  const Box size = sizeOf(layout.get());
  Canvas canvas(static_cast<int>(size.w) + 2 * kMargin, static_cast<int>(size.h) + 2 * kMargin);
  cairo_set_source_rgb(canvas.cr(), palette::kCream.r, palette::kCream.g, palette::kCream.b);
  pango_cairo_show_layout(canvas.moveTo(kMargin, kMargin).cr(), layout.get());
  // The margin catches ink that reaches past the layout's reported size. The negative inset keeps
  // one clear pixel around the ink, so ink of 100 by 90 gives a picture of 102 by 92.
  return crop(canvas, inkBounds(canvas).inset(-1));
}

}  // namespace

Lettering Lettering::display(double size, const Paint& fill) {
  return {.size = size,
          .fill = {fill.top.lighter(0.55), fill.bottom.mix(fill.top, 0.35)},
          .border = fill.bottom.darker(0.78),
          .line = std::max(1.5, size * 0.075),
          .weight = 0.026,
          .raised = true};
}

Box measureText(const std::string& text, double size) {
  const Box box = sizeOf(layOut(text, kTextFamily).get());
  return {0, 0, box.w * size / kLayoutSize, box.h * size / kLayoutSize};
}

void drawText(Canvas& canvas, const std::string& text, Box box, const Lettering& lettering) {
  if (text.empty()) return;
  const auto layout = layOut(text, kTextFamily, lettering.align);
  const Box extent = sizeOf(layout.get());
  const double firstBaseline = 1.0 * pango_layout_get_baseline(layout.get()) / PANGO_SCALE;
  const double furtherLines = extent.h - extent.h / pango_layout_get_line_count(layout.get());

  const Box room = box.inset(lettering.margin());
  // The capitals are centred in the box, so the room for tails below them is counted above them
  // too.
  const double inkHeight = furtherLines + kLayoutSize * (kCapHeight + 2 * kDescender);
  // The smallest limit wins, so letters shrink but never outgrow the wanted size. With a size of
  // 22, text 545 wide in the layout, room 100 wide and a box 40 high, the width decides and the
  // size becomes 100 / 545 * 109 = 20.
  const double factor = std::min({lettering.size / kLayoutSize, room.w / extent.w, box.h / inkHeight});
  const double slack = room.w - extent.w * factor;
  const double left = room.x + (lettering.align == Align::Left    ? 0
                                : lettering.align == Align::Right ? slack
                                                                  : slack / 2);
  const double capitals = (furtherLines + kLayoutSize * kCapHeight) * factor;
  const double top = box.cy() - capitals / 2;

  // The path outlives the scope because cairo does not save it with the state, while the transform
  // is put back, so the strokes below have widths in canvas units. Painting uses the path up,
  // hence a call for each layer.
  const auto letters = [&](double drop) -> Canvas& {
    const Canvas::Scope scope(canvas);
    canvas.translate(left, top + drop).scale(factor).moveTo(0, kLayoutSize * kCapHeight - firstBaseline);
    pango_cairo_layout_path(canvas.cr(), layout.get());
    return canvas;
  };
  const double size = factor * kLayoutSize;
  const double thickening = lettering.weight * size;
  const double border = 2 * (lettering.line * size / lettering.size + thickening);
  if (lettering.raised) letters(size * 0.045).stroke(lettering.border, border);
  if (lettering.line > 0) letters(0).stroke(lettering.border, border);
  letters(0).outlined(lettering.fill, lettering.fill, thickening);
}

void drawGlyph(Canvas& canvas, const std::string& glyph, Box box, double alpha) {
  if (glyph.empty()) return;
  thread_local std::map<std::string, Canvas> rendered;
  auto found = rendered.find(glyph);
  if (found == rendered.end()) found = rendered.emplace(glyph, renderGlyph(glyph)).first;
  const Canvas& picture = found->second;
  canvas.draw(picture, box.fitted(1.0 * picture.width() / picture.height()), alpha);
}

std::filesystem::path textFaceFile() {
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> wanted(
      FcNameParse(reinterpret_cast<const FcChar8*>(kTextFamily)), FcPatternDestroy);
  // Listing returns only faces that fit the pattern, where matching would fall back to another
  // font and hide that this one is missing.
  const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> faces(FcFontList(nullptr, wanted.get(), nullptr),
                                                                      FcFontSetDestroy);
  FcChar8* file = nullptr;
  if (!faces || faces->nfont == 0 || FcPatternGetString(faces->fonts[0], FC_FILE, 0, &file) != FcResultMatch) {
    throw SourceError(std::string("the font ") + kTextFamily + " is not installed");
  }
  // The set owns the string, so the returned path copies it before the set is freed.
  return reinterpret_cast<const char*>(file);
}

}  // namespace assetbuild
