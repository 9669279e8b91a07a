#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/app/EngineTypes.h"
#include "Classes/base/util/RichMarkup.h"
#include "lumo/widget/Widget.h"

namespace engine {
class Label;
}

namespace velmora {

/// Text with mark-up (docs/lxml.md): runs in their own colour, size and font, pictures, and the names of heroes and
/// items ("richlabel"). Black and 20 high unless told otherwise.
///
/// Lines wrap at the requested width, between any two characters; without one they end at line breaks only. Every
/// change builds all its nodes anew.
class RichLabel : public lumo::Widget {
 public:
  static RichLabel* create() { return engine::make<RichLabel>(); }
  bool init() override;

  virtual void setText(const std::string& text) { change(text_, text); }
  const std::string& getText() const { return text_; }

  // For the runs that do not say otherwise.
  void setFontName(const std::string& name) { change(style_.fontName, name); }
  void setFontSize(float size) { change(style_.size, size); }
  void setFontColor(Color color) { change(style_.color, color); }
  void setBorderColor(Color color) { change(style_.borderColor, color); }
  void setBorderWidth(int width) { change(style_.borderWidth, width); }

  void setVGap(uint16_t gap) { change(vGap_, gap); }
  void setAlign(lumo::HAlign align) { change(align_, align); }
  /// Wraps between words, for texts in a language that has spaces.
  void setWordWrap(bool keepWords) { change(wordWrap_, keepWords); }

  /// Appends the text's runs, line breaks and tags.
  void decodeText(std::vector<TagInfo>* records) const;
  /// What shows a record; null when nothing does.
  Node* createChildNode(const TagInfo& record) const;
  /// An empty label in a font that is named as in layouts.
  static engine::Label* createLabel(const std::string& fontName);
  /// An empty label in this widget's own style.
  engine::Label* createLabelWithAttributes() const { return createStyledLabel(style_); }
  static lumo::LabelType getLabelType(const std::string& fontName);

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  struct Style {
    std::string fontName;
    float size = 20;
    Color color = Color::kBlack;
    Color borderColor = Color::kBlack;
    int borderWidth = -1;
  };
  struct Line {
    std::vector<Node*> nodes;
    Size size;

    void append(Node* node);
  };
  using Lines = std::vector<Line>;

  Style styleOf(const TagInfo& record) const;
  static engine::Label* createStyledLabel(const Style& style, const std::string& text = {});

  float roomIn(const Line& line) const;
  Lines testLayout(const std::vector<TagInfo>& records) const;
  void testLayoutText(const TagInfo& record, Lines& lines) const;
  Size measure(const Lines& lines) const;
  Size layout(const Lines& lines);

  std::string text_;
  Style style_;
  lumo::HAlign align_ = lumo::HAlign::Left;
  uint16_t vGap_ = 0;
  bool wordWrap_ = false;
};

}  // namespace velmora
