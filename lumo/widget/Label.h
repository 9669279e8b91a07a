#pragma once

#include <optional>
#include <string>

#include "engine/text/TextAlign.h"
#include "lumo/widget/Widget.h"

namespace engine {
class Label;
}

namespace lumo {

/// Text in a font chosen by the name of its FontDef; any other name is a system font ("t:label"). Black at first.
///
/// Without a requested size it is as large as its text; with a width it wraps and grows downwards; with both it is a
/// fixed text box. "<br/>" and a backslash followed by "n" break the line.
class Label : public Widget {
 public:
  static constexpr int kDefaultFontSize = 14;

  static Label* create() { return engine::make<Label>(); }
  static Label* create(int fontSize) { return create("", "", fontSize); }
  static Label* create(const std::string& text, int fontSize) { return create(text, "", fontSize); }
  static Label* create(const std::string& text, const std::string& fontName, int fontSize) {
    return engine::make<Label>(text, fontName, fontSize);
  }
  bool init() override;
  /// An empty font name means the default font.
  virtual bool init(const std::string& text, const std::string& fontName, int fontSize);

  void setString(const std::string& text);
  void setText(const std::string& text) { setString(text); }
  /// The text as it was set, with its line-break markers.
  const std::string& getString() const { return text_; }
  /// The number of characters shown.
  int getStringLength() const;

  /// Keeps the size, colour, alignment and effects.
  void setFontName(const std::string& name);
  static LabelType getLabelType(const std::string& fontName);
  // Bitmap fonts have one size and their own colours.
  void setFontSize(int size);
  int getFontSize() const;
  void setTextColor(Color color);
  /// Hexadecimal digits, with or without the "#".
  void setTextColor(const std::string& digits);
  Color getTextColor() const;

  void setLineHeight(float height);
  void setHorizontalAlignment(engine::TextHAlign align);
  void setVerticalAlignment(engine::TextVAlign align);
  void setDimensions(float width, float height) { Widget::setContentSize({width, height}); }
  /// Lets lines break between any two characters.
  void setLineBreakWithoutSpace(bool anywhere);
  /// Keeps the text within a room of that width, centred in the label (or as wide as the label that takes the size of
  /// its text): a text wider than it is drawn in a smaller font, down to `smallest`, and at that size wraps within the
  /// room; lines that would then run past a set height end in "…". A width of 0 lets the text take the whole label
  /// again. Not for bitmap fonts.
  void setFitWidth(float width, int smallest);
  float getFitWidth() const { return fit_ ? fit_->width : 0; }

  void enableShadow(Color color = Color::kBlack, Size offset = {2, 2}, int blurRadius = 0);
  void enableOutline(Color color, int width);
  void enableGlow(Color color);
  void disableEffect();

  /// An empty engine label of the kind that the font name calls for.
  static engine::Label* createInnerLabel(const std::string& fontName);
  engine::Label* getInnerLabel() const { return label_; }

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  struct Shadow {
    Color color;
    Size offset;
    int blurRadius;
  };
  struct Outline {
    Color color;
    int width;
  };
  struct Fit {
    float width;
    int smallest;
  };

  void createLabel(const std::string& fontName);
  void rebuildLabel(const std::string& fontName);
  std::string getShownText() const;
  /// Sizes and places the inner label within the room of `fit_`.
  void fitText();

  engine::Handle<engine::Label> label_;
  std::string text_;
  LabelType labelType_ = LabelType::System;
  // These are remembered for a change of font kind, which replaces the inner label.
  float lineHeight_ = 0;
  std::optional<Shadow> shadow_;
  std::optional<Outline> outline_;
  std::optional<Color> glow_;
  std::optional<Fit> fit_;
  int fontSize_ = kDefaultFontSize;  ///< as set; a fitted text may be drawn smaller
};

}  // namespace lumo
