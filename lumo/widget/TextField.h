#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/text/EditableLabel.h"
#include "engine/text/TextInput.h"
#include "lumo/widget/Widget.h"

namespace engine {
class Drawing;
class Sprite;
class StencilClip;
}  // namespace engine

namespace lumo {

/// A framed one-line input field ("t:textfield"). A tap on it opens the keyboard and a tap elsewhere closes it; in
/// between, the scene is lifted just enough to keep the field above the keyboard.
class TextField : public Widget, public engine::EditableLabelDelegate, public engine::KeyboardObserver {
 public:
  /// Is given the character about to be deleted; true refuses the deletion.
  using DeleteCallfunc = std::function<bool(std::string_view deletedText)>;

  static TextField* create() { return engine::make<TextField>(); }
  /// Takes the keyboard from the first field that holds it.
  static void detachIME();
  ~TextField() override;
  bool init() override;

  void setString(const std::string& text);
  const std::string& getString() const { return text_->getString(); }
  void setPlaceHolder(const std::string& text) { text_->setPlaceholder(text); }
  const std::string& getPlaceHolder() const { return text_->getPlaceholder(); }
  void setPlaceHolderColor(Color color) { text_->setPlaceholderColor(color); }
  void setTextColor(Color color) { text_->setTextColor(color); }
  void setFontSize(float size) { text_->setFontSize(size); }
  void setFontName(const std::string& name) { text_->setSystemFontName(name); }
  void displayAsPassword(bool masked) { text_->setMasked(masked); }
  /// The most characters that can be typed; 0 for no limit.
  void setMaxNum(uint16_t characters) { maxNum_ = characters; }
  void setBorderWidth(float width) { change(borderWidth_, width); }
  void setBorderColor(Color color) { change(borderColor_, color); }
  void setBgColor(Color color) { change(bgColor_, color); }
  void setCallfuncDeleteBackward(DeleteCallfunc callback) { deleteCallfunc_ = std::move(callback); }

  bool attachWithIME();
  bool detachWithIME();
  bool isAttached() const { return attached_; }
  void adjustWithKeyboardShow();
  void adjustWithKeyboardHide();
  void keyboardWillShow(const engine::KeyboardNotice& notice) override;
  void keyboardWillHide(const engine::KeyboardNotice& notice) override;
  bool onTextFieldInsertText(engine::EditableLabel* sender, std::string_view text) override;
  bool onTextFieldDeleteBackward(engine::EditableLabel* sender, std::string_view deletedText) override;

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void drawRenderer(bool resize) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  /// It claims every touch, but a tap is its own only on it.
  bool takesTouch(const engine::Touch& touch) const override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void visit(engine::Renderer& renderer, const engine::Transform& parentTransform) override;
  void onExit() override;

 private:
  void createCursor();
  void adjustCursor();
  void drawBorder();

  engine::Handle<engine::Drawing> border_;
  engine::Handle<engine::StencilClip> clip_;
  engine::Handle<engine::Node> mask_;
  engine::Handle<engine::EditableLabel> text_;
  engine::Handle<engine::Sprite> cursor_;
  float borderWidth_ = 1;
  Color borderColor_ = Color::kBlack;
  Color bgColor_ = Color::kTransparent;
  uint16_t maxNum_ = 0;
  bool attached_ = false;
  bool cursorDirty_ = false;
  DeleteCallfunc deleteCallfunc_;
};

}  // namespace lumo
