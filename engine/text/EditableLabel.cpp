/*
 * Applies what the keyboard types to the label's string, once the delegate has had its chance to
 * refuse. TextInput holds the one label that has the keyboard, and hasKeyboard asks it rather than
 * keeping a flag here. The string holds the real text; shownText alone swaps in the placeholder or
 * the mask.
 */
#include "engine/text/EditableLabel.h"

#include "engine/text/TextInput.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kMask = U'•';

}  // namespace

EditableLabel* EditableLabel::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
  return make<EditableLabel>(placeholder, fontName, fontSize);
}

EditableLabel::~EditableLabel() { detachKeyboard(); }

bool EditableLabel::init(const std::string& placeholder, const std::string& fontName, float fontSize) {
  placeholder_ = placeholder;
  return initSystem(fontName, fontSize, {});
}

void EditableLabel::setPlaceholder(const std::string& placeholder) {
  placeholder_ = placeholder;
  layOut();
}

void EditableLabel::setMasked(bool masked) {
  masked_ = masked;
  layOut();
}

void EditableLabel::attachKeyboard() { TextInput::getInstance().open(*this); }

void EditableLabel::detachKeyboard() {
  if (hasKeyboard()) TextInput::getInstance().close();
}

bool EditableLabel::hasKeyboard() const { return TextInput::getInstance().getTarget() == this; }

void EditableLabel::insertText(std::string_view text) {
  // The delegate may drop the last other reference to this label, which is still used afterwards.
  const Handle<EditableLabel> keepAlive(this);
  // From "ab\ncd" only "ab" is added; "cd" is dropped and the keyboard detached, even if the
  // delegate refuses "ab".
  const std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && !(delegate_ && delegate_->onTextFieldInsertText(this, line))) {
    setString(getString() + std::string(line));
  }
  if (line.size() < text.size()) detachKeyboard();
}

void EditableLabel::deleteBackward() {
  if (getString().empty()) return;

  const Handle<EditableLabel> keepAlive(this);
  // A copy, because the delegate gets a view into it and may change the label's string meanwhile.
  const std::string text = getString();
  // Counts characters, not bytes: "aé" has 3 bytes and 2 characters, so the cut is at byte 1 and
  // both bytes of "é" go.
  const size_t last = utf8::offsetOf(text, utf8::length(text) - 1);
  if (delegate_ && delegate_->onTextFieldDeleteBackward(this, std::string_view(text).substr(last))) return;
  setString(text.substr(0, last));
}

std::u32string EditableLabel::shownText() const {
  if (getString().empty()) return utf8::decode(placeholder_);
  return masked_ ? std::u32string(utf8::length(getString()), kMask) : Label::shownText();
}

}  // namespace engine
