#pragma once

#include <string>
#include <string_view>

#include "engine/text/Label.h"

namespace engine {

class EditableLabel;

/// Is asked before each change that typing makes; answering true refuses it.
class EditableLabelDelegate {
 public:
  virtual bool onTextFieldInsertText(EditableLabel* /*sender*/, std::string_view /*text*/) { return false; }
  virtual bool onTextFieldDeleteBackward(EditableLabel* /*sender*/, std::string_view /*deletedText*/) { return false; }

 protected:
  ~EditableLabelDelegate() = default;
};

/// A one-line system-font label that the keyboard types into while it is attached. It shows a placeholder while it is
/// empty, and gives the keyboard up when it is destroyed.
class EditableLabel : public Label {
 public:
  static EditableLabel* create(const std::string& placeholder, const std::string& fontName, float fontSize);
  ~EditableLabel() override;
  bool init(const std::string& placeholder, const std::string& fontName, float fontSize);

  void setPlaceholder(const std::string& placeholder);
  const std::string& getPlaceholder() const { return placeholder_; }
  void setPlaceholderColor(Color color) { place(placeholderColor_, color); }
  /// Shows a dot for each character.
  void setMasked(bool masked);
  bool isMasked() const { return masked_; }
  /// Not owned; null for none.
  void setDelegate(EditableLabelDelegate* delegate) { delegate_ = delegate; }

  /// Takes the keyboard, from another label if need be.
  void attachKeyboard();
  /// Closes the keyboard if this label has it.
  void detachKeyboard();
  bool hasKeyboard() const;

  /// Appends typed text. A line feed ends the text and detaches the keyboard.
  void insertText(std::string_view text);
  /// Removes the last character.
  void deleteBackward();

 protected:
  std::u32string shownText() const override;
  Color shownColor() const override { return getString().empty() ? placeholderColor_ : getTextColor(); }

 private:
  std::string placeholder_;
  Color placeholderColor_{127, 127, 127};
  bool masked_ = false;
  EditableLabelDelegate* delegate_ = nullptr;
};

}  // namespace engine
