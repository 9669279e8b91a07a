#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TrueTypeConfig.h"

namespace engine {

class BitmapFont;
class FontFace;
class TextMesh;

/// UTF-8 text in a TrueType font, a bitmap font or the system font, anchored in its middle.
///
/// The content size is that of the text, or of the text box where one is set, and is right as soon as a setter returns.
/// Outline, shadow and glow lie around it and do not count. Calls that do not fit the kind of font are ignored, and a
/// label whose font cannot be read is empty.
class Label : public Node {
 public:
  using DrawnFromSettings = Label;
  enum class Kind { TrueType, Bitmap, System };

  static Label* createTrueType(const TrueTypeConfig& config, const std::string& text = {});
  static Label* createBitmap(const std::string& fontFile, const std::string& text = {});
  /// Every name gives the one bundled face.
  static Label* createSystem(const std::string& fontName, float fontSize, const std::string& text = {});

  Label();
  ~Label() override;
  bool initTrueType(const TrueTypeConfig& config, const std::string& text);
  bool initBitmap(const std::string& fontFile, const std::string& text);
  bool initSystem(const std::string& fontName, float fontSize, const std::string& text);

  virtual void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  /// In characters.
  int getStringLength() const;
  int getLineCount() const { return layout_.lineCount; }
  /// Where its letters stand, in its own space: from the first letter's pen to the last one's advance on the widest
  /// line, and from the top of the first line to the foot of the last; empty for a text of no letters. A text box
  /// larger than the text leaves the rest of the content size bare.
  Rect getLettersRect() const;

  Kind getKind() const { return kind_; }
  void setTrueTypeConfig(const TrueTypeConfig& config);
  TrueTypeConfig getTrueTypeConfig() const { return {fontName_, fontSize_, outlineWidth_}; }
  void setBitmapFont(const std::string& fontFile);
  void setSystemFontName(const std::string& name);
  /// The file of a TrueType or bitmap font, or the name given for the system font.
  const std::string& getFontName() const { return fontName_; }
  /// Bitmap fonts have one size only.
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }

  /// The text box. Lines wrap at its width; 0 leaves a side free.
  void setDimensions(float width, float height);
  Size getDimensions() const { return {format_.boxWidth, format_.boxHeight}; }
  void setHorizontalAlignment(TextHAlign align);
  TextHAlign getHorizontalAlignment() const { return format_.hAlign; }
  void setVerticalAlignment(TextVAlign align);
  TextVAlign getVerticalAlignment() const { return format_.vAlign; }
  /// 0 goes back to the font's own.
  void setLineHeight(float height);
  /// Lets lines wrap between any two characters.
  void setBreakAnywhere(bool anywhere);

  /// White at first; it is multiplied by the node's colour. Bitmap fonts keep their own colours.
  void setTextColor(Color color);
  Color getTextColor() const { return textColor_; }
  /// A width that is not above 0 removes the outline. Not for bitmap fonts.
  void enableOutline(Color color, float width);
  /// The offset points right and up.
  void enableShadow(Color color, Size offset, int blurRadius = 0);
  /// Not for bitmap fonts.
  void enableGlow(Color color);
  void disableEffects();

  void draw(Renderer& renderer, const Transform& world) override;

 protected:
  /// The characters on show and their colour.
  virtual std::u32string shownText() const;
  virtual Color shownColor() const { return textColor_; }
  /// Sets the lines again; to be called when `shownText` has changed.
  void layOut();

 private:
  template <class T>
  void change(T& setting, const T& value);
  float rasterScaleFor(const Transform& world);
  void buildMesh(float rasterScale);
  /// Whether the text might show where `world` places it, before its mesh is built.
  bool mayShowUnbuilt(const Renderer& renderer, const Transform& world) const;

  Kind kind_ = Kind::System;
  std::string text_;
  std::string fontName_;
  float fontSize_ = 12;
  const FontFace* face_ = nullptr;
  const BitmapFont* bitmapFont_ = nullptr;
  TextFormat format_;
  TextLayout layout_;

  Color textColor_ = Color::kWhite;
  Color outlineColor_ = Color::kBlack;
  float outlineWidth_ = 0;
  Color shadowColor_ = Color::kTransparent;
  Size shadowOffset_;
  int shadowBlur_ = 0;
  Color glowColor_ = Color::kTransparent;

  std::unique_ptr<TextMesh> mesh_;  ///< Made when the label is first drawn.
  bool meshIsStale_ = true;
  float lastDrawnScale_ = 0;
};

}  // namespace engine
