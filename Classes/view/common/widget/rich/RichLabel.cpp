/*
 * Lays marked-up text out as labels, pictures and names. drawRenderer drops the old children,
 * decodes the text into records, lets testLayout spread them over lines and has layout place the
 * lines and add their nodes. testLayoutText cuts text to the room that is left, with Run keeping
 * track of the rest, while pictures and names stay whole. The lines hold finished nodes, so
 * alignment works with their real sizes.
 */
#include "Classes/view/common/widget/rich/RichLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/base/util/Numbers.h"
#include "Classes/view/common/widget/rich/RichLabelName.h"
#include "engine/platform/Files.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

namespace utf8 = engine::utf8;

constexpr float kUnlimitedWidth = 1'000'000;

/// The text may be another player's, so its pictures must lie below the image directory.
Node* createPicture(const TagInfo& tag) {
  const std::string* source = tag.find("src");
  // A refused or missing path gives null, and testLayout then leaves the picture out. Any ".." is
  // refused, even inside a name such as "a..b.png".
  if (!source || !engine::isConfinedPath(*source) || source->find("..") != std::string::npos) return nullptr;
  return engine::Sprite::create(lumo::LumoMgr::getInstance()->getImageFullPath(*source));
}

template <class Name, class Quality>
Node* createName(const RichLabel* owner, const TagInfo& tag) {
  const std::string* type = tag.find("type");
  Name* name = Name::create(owner, type && *type == "image" ? Name::Type::Image : Name::Type::Name);
  // The order matters: the id fills in name and colour from the player's own data, and a cid or
  // quality that is given as well then overrides them.
  if (const std::string* id = tag.find("id")) name->setId(lumo::readAs<uint32_t>(*id));
  if (const std::string* cid = tag.find("cid")) name->setCid(lumo::readAs<uint32_t>(*cid));
  if (const std::string* quality = tag.find("quality")) name->setQuality(lumo::readAs<Quality>(*quality));
  return name;
}

/// What is left of a run of text that is being spread over lines.
class Run {
 public:
  /// The ruler is a label in the run's style.
  Run(std::string_view text, engine::Label& ruler)
      : ruler_(ruler), text_(text), characters_(utf8::decode(text)), width_(measure(text)) {}

  bool empty() const { return text_.empty(); }
  size_t length() const { return characters_.size() - taken_; }
  float width() const { return width_; }

  /// How many characters fit if all are taken to be equally wide.
  size_t estimateFitting(float room) const {
    // A run of 20 characters that is 200 wide has a share of 0.275 in a room of 55, which gives
    // 5.5 and so 5 characters.
    const float share = width_ > 0 ? room / width_ : 0;
    return std::min(rules::truncate<size_t>(static_cast<float>(length()) * share), length());
  }

  /// How many characters fit as whole words, with the spaces after them.
  size_t countFittingWords(float room) const {
    // "ab cd ef" in a room for "ab cd" gives 6: the space after a word is counted as taken but not
    // as width. 0 means that not even the first word fits.
    size_t fitting = 0;
    for (size_t end = taken_ + 1; end <= characters_.size(); ++end) {
      const bool endsWord =
          end == characters_.size() ||
          (characters_[end] != U' ' && engine::mayBreakBetween(characters_[end - 1], characters_[end]));
      if (!endsWord) continue;
      if (measure(withoutLastSpaces(front(end - taken_))) > room) break;
      fitting = end - taken_;
    }
    return fitting;
  }

  std::string_view take(size_t count) {
    const std::string_view piece = front(count);
    text_.remove_prefix(piece.size());
    taken_ += count;
    // The rest is not measured again, and an empty rest needs no width.
    if (!empty()) width_ -= measure(piece);
    return piece;
  }

  static std::string_view withoutLastSpaces(std::string_view text) {
    // For nothing but spaces find_last_not_of gives npos, and adding 1 wraps round to 0, so the
    // result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

 private:
  std::string_view front(size_t count) const { return text_.substr(0, utf8::offsetOf(text_, count)); }
  float measure(std::string_view text) const {
    ruler_.setString(std::string(text));
    return ruler_.getContentSize().width;
  }

  // Must be declared before width_, whose initialiser measures with it.
  engine::Label& ruler_;
  // A view into the caller's text, as are the pieces from take, so that text must outlive them.
  std::string_view text_;
  std::u32string characters_;
  size_t taken_ = 0;
  float width_;
};

}  // namespace

bool RichLabel::init() {
  const lumo::FontDef* font = lumo::LumoMgr::getInstance()->getConfig()->getDefaultFontDef();
  style_.fontName = font ? font->name : "arial";
  return Widget::init();
}

void RichLabel::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  using lumo::Attr;
  static const lumo::AttrTable<RichLabel> kAttributes{
      {"text", &RichLabel::setText},
      {"fontcolor|textcolor", &RichLabel::setFontColor},
      {"fontsize", [](RichLabel& label, const Attr& attr) { label.setFontSize(attr.as<uint16_t>()); }},
      {"bordercolor", &RichLabel::setBorderColor},
      {"border|borderwidth", [](RichLabel& label, const Attr& attr) { label.setBorderWidth(attr.as<uint16_t>()); }},
      {"vgap|gap", &RichLabel::setVGap},
      {"align|halign", &RichLabel::setAlign},
      {"wordwrap", &RichLabel::setWordWrap},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

void RichLabel::drawRenderer(bool resize) {
  if (parsing_) return;
  removeAllChildren();
  std::vector<TagInfo> records;
  decodeText(&records);
  const Size size = layout(testLayout(records));
  if (resize) updateSizeFromContent(size);
}

void RichLabel::decodeText(std::vector<TagInfo>* records) const {
  std::ranges::move(Helper::decodeMarkup(text_), std::back_inserter(*records));
}

// Nodes

Node* RichLabel::createChildNode(const TagInfo& record) const {
  if (record.tagName == "img") return createPicture(record);
  if (record.tagName == "hero") return createName<RichLabelHero, HeroQualityEnum>(this, record);
  if (record.tagName == "item") return createName<RichLabelItem, ItemQualityEnum>(this, record);
  // testLayout sends font records to testLayoutText instead; here such a record becomes a single
  // label that is not wrapped.
  const std::string* text = record.tagName == "font" ? record.find("text") : nullptr;
  return text ? createStyledLabel(styleOf(record), *text) : nullptr;
}

RichLabel::Style RichLabel::styleOf(const TagInfo& record) const {
  // Starts from the widget's own style, so a tag changes only what it names.
  Style style = style_;
  if (const std::string* font = record.find("font")) style.fontName = *font;
  if (const std::string* size = record.find("size")) style.size = static_cast<float>(std::atoi(size->c_str()));
  if (const std::string* width = record.find("border")) style.borderWidth = std::atoi(width->c_str());
  if (const std::string* color = record.find("color")) style.color = lumo::readAs<Color>(*color);
  if (const std::string* color = record.find("bordercolor")) style.borderColor = lumo::readAs<Color>(*color);
  return style;
}

lumo::LabelType RichLabel::getLabelType(const std::string& fontName) { return lumo::Label::getLabelType(fontName); }

engine::Label* RichLabel::createLabel(const std::string& fontName) { return lumo::Label::createInnerLabel(fontName); }

engine::Label* RichLabel::createStyledLabel(const Style& style, const std::string& text) {
  engine::Label* label = createLabel(style.fontName);
  label->setFontSize(std::trunc(style.size));
  label->setTextColor(style.color);
  if (label->getKind() != engine::Label::Kind::System) {
    label->enableOutline(style.borderColor, static_cast<float>(style.borderWidth));
  }
  label->setString(text);
  return label;
}

// Lines

float RichLabel::roomIn(const Line& line) const {
  // A negative width stands for no requested width. The result is negative when a line holds
  // something wider than the widget.
  return (size_.width >= 0 ? size_.width : kUnlimitedWidth) - line.size.width;
}

void RichLabel::Line::append(Node* node) {
  nodes.push_back(node);
  size = {size.width + node->getContentSize().width, std::max(size.height, node->getContentSize().height)};
}

RichLabel::Lines RichLabel::testLayout(const std::vector<TagInfo>& records) const {
  Lines lines(1);
  for (const TagInfo& record : records) {
    if (record.tagName == "br") {
      lines.emplace_back();
    } else if (record.tagName == "font") {
      testLayoutText(record, lines);
    } else if (Node* node = createChildNode(record)) {
      if (node->getContentSize().width > roomIn(lines.back())) lines.emplace_back();
      lines.back().append(node);
    }
  }
  return lines;
}

void RichLabel::testLayoutText(const TagInfo& record, Lines& lines) const {
  const std::string* text = record.find("text");
  if (!text || text->empty()) return;

  const Style style = styleOf(record);
  const auto place = [&](std::string_view piece) { lines.back().append(createStyledLabel(style, std::string(piece))); };
  // Each pass takes at least one character or opens a line. An opened line is empty, and on an
  // empty line the next pass has to take something, so the loop ends even if the room is 0.
  for (Run run(*text, *createStyledLabel(style)); !run.empty();) {
    const float room = roomIn(lines.back());
    const bool lineIsEmpty = lines.back().size.width == 0;
    if (run.width() <= room) return place(run.take(run.length()));

    if (const size_t words = wordWrap_ ? run.countFittingWords(room) : 0; words > 0) {
      // The spaces at the break are used up but not drawn, so they do not shift a centred or
      // right-aligned line.
      place(Run::withoutLastSpaces(run.take(words)));
      // If only the last spaces were too wide, the run is empty by now, and another line would be
      // blank.
      if (!run.empty()) lines.emplace_back();
    } else if (!lineIsEmpty && (wordWrap_ || run.estimateFitting(room) == 0)) {
      lines.emplace_back();
    } else {
      // No new line is opened yet. With 5 of 20 equal characters placed in 55 of 200, the rest is
      // 150 wide in a room of 5, so the estimate is 0 and the branch above opens the line.
      place(run.take(std::max<size_t>(run.estimateFitting(room), 1)));  // even if not one character fits
    }
  }
}

Size RichLabel::measure(const Lines& lines) const {
  Size content;
  for (const Line& line : lines) {
    if (content.height > 0) content.height += vGap_;
    content = {std::max(content.width, line.size.width), content.height + line.size.height};
  }
  return content;
}

Size RichLabel::layout(const Lines& lines) {
  const Size size = requestedSizeOr(measure(lines));
  const float leadingShare = align_ == lumo::HAlign::Right ? 1 : align_ == lumo::HAlign::Middle ? 0.5f : 0;
  // Lines are placed downwards from the full height: two lines of 20 with a gap of 4 measure 44,
  // and their centres lie at 34 and 10.
  float top = size.height;
  for (const Line& line : lines) {
    // A line of 140 in a width of 200 starts at 0, 30 or 60 for left, middle and right.
    float x = (size.width - line.size.width) * leadingShare;
    for (Node* node : line.nodes) {
      const float width = node->getContentSize().width;
      node->setPosition(x + width / 2, top - line.size.height / 2);
      addChild(node);
      x += width;
    }
    top -= line.size.height + vGap_;
  }
  return size;
}

}  // namespace velmora
