/*
 * Wraps an engine text label and keeps beside it what the label cannot give back: the raw text,
 * the requested font size, the line height and the effects. `init` creates the inner label first,
 * because the setters write straight to it. Changing to another kind of font replaces that label
 * and rebuilds it from the kept values. `drawRenderer` either gives the text the widget's box or,
 * with a fit width set, has `fitText` shrink, wrap and shorten it.
 */
#include "lumo/widget/Label.h"

#include <algorithm>

#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/util/StringUtil.h"

namespace lumo {
namespace {

constexpr Size kDefaultShadowOffset{2, 2};

std::string defaultFontName() {
  const FontDef* font = LumoMgr::getInstance()->getConfig()->getDefaultFontDef();
  // Used when the configuration has no default font.
  return font ? font->name : "arial";
}

/// For a name that has a definition.
std::string fontPath(const std::string& fontName) {
  const LumoMgr& library = *LumoMgr::getInstance();
  // The definition is not checked for null. Callers come here for Ttf and Bitmap fonts alone, and
  // `getLabelType` reports those two only when it has found a definition.
  return library.getFontFullPath(library.getConfig()->getFontDefWithName(fontName)->fontFile);
}

}  // namespace

bool Label::init() { return init({}, defaultFontName(), kDefaultFontSize); }

bool Label::init(const std::string& text, const std::string& fontName, int fontSize) {
  if (!Widget::init()) return false;
  widgetType_ = WidgetType::Label;
  createLabel(fontName.empty() ? defaultFontName() : fontName);
  setFontSize(fontSize);
  setString(text);
  setTextColor(Color::kBlack);
  return true;
}

LabelType Label::getLabelType(const std::string& fontName) {
  const FontDef* font = LumoMgr::getInstance()->getConfig()->getFontDefWithName(fontName);
  // A name without a definition is taken as the name of a system font.
  return font ? font->type : LabelType::System;
}

engine::Label* Label::createInnerLabel(const std::string& fontName) {
  switch (getLabelType(fontName)) {
    case LabelType::Ttf:
      return engine::Label::createTrueType(LumoMgr::getInstance()->getTTFConfigWithFontName(fontName));
    case LabelType::Bitmap: return engine::Label::createBitmap(fontPath(fontName));
    default: return engine::Label::createSystem(fontName, kDefaultFontSize);
  }
}

void Label::createLabel(const std::string& fontName) {
  // The type must always describe the current `label_`: `setFontName`, `setTextColor` and
  // `drawRenderer` choose by it.
  labelType_ = getLabelType(fontName);
  label_ = createInnerLabel(fontName);
  addAtOrigin(label_);
}

void Label::setFontName(const std::string& name) {
  // A font of the same kind is changed on the existing label. Another kind needs a new label, as
  // each is made by its own create function.
  if (getLabelType(name) != labelType_) {
    rebuildLabel(name);
  } else if (labelType_ == LabelType::Ttf) {
    // Starts from the label's present configuration, so that only the file changes.
    engine::TrueTypeConfig config = label_->getTrueTypeConfig();
    config.file = fontPath(name);
    label_->setTrueTypeConfig(config);
  } else if (labelType_ == LabelType::Bitmap) {
    label_->setBitmapFont(fontPath(name));
  } else {
    label_->setSystemFontName(name);
  }
  redraw();
}

void Label::rebuildLabel(const std::string& fontName) {
  // This handle keeps the old label alive once it has left its parent and `label_` points
  // elsewhere; its settings are still read below.
  const engine::Handle<engine::Label> former = label_;
  former->removeFromParent();
  createLabel(fontName);
  setTextColor(former->getTextColor());
  label_->setFontSize(former->getFontSize());
  label_->setHorizontalAlignment(former->getHorizontalAlignment());
  label_->setVerticalAlignment(former->getVerticalAlignment());
  label_->setLineHeight(lineHeight_);
  if (glow_) label_->enableGlow(*glow_);
  if (outline_) label_->enableOutline(outline_->color, outline_->width);
  if (shadow_) label_->enableShadow(shadow_->color, shadow_->offset, shadow_->blurRadius);
  // Taken from the raw text and not from the old label, whose string `fitText` may have cut short.
  label_->setString(getShownText());
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  label_->setString(getShownText());
  redraw();
}

std::string Label::getShownText() const {
  std::string shown = text_;
  // Turns the two characters backslash and n, as typed in a layout, into a real line break.
  // `text_` keeps the original spelling.
  StringUtil::replace(&shown, "\\n", "\n");
  StringUtil::replace(&shown, "<br/>", "\n");
  return shown;
}

int Label::getStringLength() const { return label_->getStringLength(); }

void Label::setFontSize(int size) {
  // The requested size is remembered apart from the label's, which `fitText` may lower.
  fontSize_ = size;
  label_->setFontSize(size);
  redraw();
}

// The size in use, which can be smaller than the one requested while a fit width is set.
int Label::getFontSize() const { return static_cast<int>(label_->getFontSize()); }

void Label::setTextColor(Color color) {
  if (labelType_ != LabelType::Bitmap) label_->setTextColor(color);
}

void Label::setTextColor(const std::string& digits) {
  // The leading # is optional: "ff0000" is read as "#ff0000". Empty text is passed on as it is.
  setTextColor(ParamUtil::readColor4B(digits.empty() || digits.starts_with('#') ? digits : "#" + digits));
}

Color Label::getTextColor() const { return label_->getTextColor(); }

void Label::setLineHeight(float height) {
  lineHeight_ = height;
  label_->setLineHeight(height);
  redraw();
}

void Label::setHorizontalAlignment(engine::TextHAlign align) { label_->setHorizontalAlignment(align); }

void Label::setVerticalAlignment(engine::TextVAlign align) { label_->setVerticalAlignment(align); }

void Label::setLineBreakWithoutSpace(bool anywhere) { label_->setBreakAnywhere(anywhere); }

// A positive width turns fitting on, with a smallest size of at least 1. Zero or less turns it off
// and puts back the size, text and position that `fitText` may have changed; the next draw
// restores the box.
void Label::setFitWidth(float width, int smallest) {
  if (width > 0) {
    fit_ = Fit{width, std::max(smallest, 1)};
  } else if (fit_) {
    fit_.reset();
    label_->setFontSize(static_cast<float>(fontSize_));
    label_->setString(getShownText());
    label_->setPosition(0, 0);
  }
  redraw();
}

void Label::enableShadow(Color color, Size offset, int blurRadius) {
  // Each effect is also stored, so that `rebuildLabel` can apply it to a new label.
  shadow_ = {color, offset, blurRadius};
  label_->enableShadow(color, offset, blurRadius);
  redraw();
}

void Label::enableOutline(Color color, int width) {
  outline_ = {color, width};
  label_->enableOutline(color, width);
  redraw();
}

void Label::enableGlow(Color color) {
  glow_ = color;
  label_->enableGlow(color);
  redraw();
}

void Label::disableEffect() {
  shadow_.reset();
  outline_.reset();
  glow_.reset();
  label_->disableEffects();
  redraw();
}

void Label::drawRenderer(bool resize) {
  if (parsing_) return;
  // Bitmap labels are laid out in the plain box even when a fit width is set.
  if (fit_ && labelType_ != LabelType::Bitmap) {
    fitText();
  } else {
    label_->setDimensions(std::max(size_.width, 0.f), std::max(size_.height, 0.f));
  }
  if (resize) updateSizeFromContent(label_->getContentSize());
}

// Tries three things in turn: a smaller font on unwrapped lines, then wrapping at the smallest
// size, then cutting the text. Each run starts again from the full text and the requested size, so
// the text grows back when the room does.
void Label::fitText() {
  // A label as wide as its text is as wide as its room at most.
  const float width = std::max(size_.width, 0.f);
  // With a fit width of 200, a label 150 wide has room for 150, and one without a width has the
  // full 200.
  const float room = width > 0 ? std::min(fit_->width, width) : fit_->width;
  const float height = std::max(size_.height, 0.f);
  const std::string shown = getShownText();
  // Brings back a text that an earlier run cut, and leaves an unchanged one alone.
  if (label_->getString() != shown) label_->setString(shown);

  // The size of the text on its own lines, without a box to wrap it.
  label_->setDimensions(0, 0);
  int size = std::max(fontSize_, 1);
  label_->setFontSize(static_cast<float>(size));
  float wide = label_->getContentSize().width;
  while (wide > room && size > fit_->smallest) {
    // Width grows roughly with font size, so the guess scales by the ratio: 40 at a width of 300
    // in a room of 200 gives 26. Taking at most `size - 1` makes every round shrink, and the lower
    // bound stops at the smallest size, so the loop ends.
    const int guess = static_cast<int>(static_cast<float>(size) * room / wide);
    size = std::max(fit_->smallest, std::min(size - 1, guess));
    label_->setFontSize(static_cast<float>(size));
    wide = label_->getContentSize().width;
  }
  if (wide <= room) {
    // The box is the label's own size again, so alignment works across all of it, and the position
    // drops any centring from an earlier run.
    label_->setDimensions(width, height);
    label_->setPosition(0, 0);
    return;
  }

  // Still too wide at the smallest size: the lines wrap within the room, and what runs past the label's height gives
  // way to an ellipsis.
  label_->setDimensions(room, 0);
  // The box just set has no height limit, so the content height is what the wrapped text needs. A
  // label without a height is never cut.
  if (height > 0 && label_->getContentSize().height > height) {
    // The most characters that fit before the ellipsis, found by halves.
    const std::u32string characters = engine::utf8::decode(shown);
    // Puts the first `kept` characters and an ellipsis into the label and tells whether they fit.
    // It counts decoded characters, so no UTF-8 sequence is split, and drops trailing spaces so
    // that the ellipsis follows a word directly.
    const auto cutAfter = [&](size_t kept) {
      std::string text;
      for (size_t at = 0; at < kept; ++at) engine::utf8::append(text, characters[at]);
      while (text.ends_with(' ')) text.pop_back();
      engine::utf8::append(text, U'\u2026');
      label_->setString(text);
      return label_->getContentSize().height <= height;
    };
    // `tooMany` is known not to fit, as the whole text has just failed; `fits` starts at 0 without
    // a trial. If 6 of 10 characters fit, the trials are 5, 7 and 6, and the search stops with 6
    // and 7 side by side.
    size_t fits = 0;
    size_t tooMany = characters.size();
    while (tooMany - fits > 1) {
      const size_t kept = (fits + tooMany) / 2;
      (cutAfter(kept) ? fits : tooMany) = kept;
    }
    // The last trial may have been one that failed, so the best cut is written once more.
    cutAfter(fits);
  }
  label_->setDimensions(room, height);
  // Centres the narrower box in the label: a width of 300 with a room of 200 puts it at 50.
  label_->setPosition(width > 0 ? (width - room) / 2 : 0, 0);
}

void Label::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<Label> kAttributes{
      {"string|text", &Label::setString},
      {"fontsize", &Label::setFontSize},
      {"font|fontname", &Label::setFontName},
      {"lineheight", &Label::setLineHeight},
      {"textcolor|fontcolor", [](Label& label, const Attr& attr) { label.setTextColor(attr.as<Color>()); }},
      {"align|halign", &Label::setHorizontalAlignment},
      {"valign", &Label::setVerticalAlignment},
      {"border|borderwidth",
       [](Label& label, const Attr& attr) {
         // The attribute itself gives the width; the colour comes from a neighbouring attribute,
         // or is black without one.
         label.enableOutline(attr.sibling("bordercolor", Color::kBlack), attr.as<int>());
       }},
      {"shadow|shadowwidth",
       [](Label& label, const Attr& attr) {
         label.enableShadow(attr.sibling("shadowcolor", Color::kBlack),
                            attr.sibling("shadowdistance", kDefaultShadowOffset), attr.as<int>());
       }},
      {"glow", &Label::enableGlow},
      {"fitwidth",
       [](Label& label, const Attr& attr) {
         label.setFitWidth(attr.as<float>(), attr.sibling("minfontsize", kDefaultFontSize));
       }},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
  // These four have no entry in the table, since they are read only as siblings of the attributes
  // above.
  mentionAttributes("bordercolor|shadowcolor|shadowdistance|minfontsize");
}

}  // namespace lumo
