#include "lumo/widget/TextField.h"

#include <algorithm>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/Event.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Drawing.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StencilClip.h"
#include "engine/text/Utf8.h"

namespace lumo {

namespace act = engine::act;

namespace {

constexpr Size kDefaultSize{100, 20};
constexpr float kDefaultFontSize = 12;
constexpr float kTextInset = 2;
/// Long text scrolls so that its end stays this far from the right edge.
constexpr float kTextEndMargin = 15;

constexpr int kCursorWidth = 4;
constexpr float kCursorGap = 3;
constexpr Color kCursorColor{66, 107, 242};
constexpr float kCursorFade = 0.55f;
constexpr char kDetachBeside[] = "textfield_detach_beside";

/// The fields that hold the keyboard, oldest first. Never destroyed, as a field may outlive any static.
std::vector<TextField*>& attachedFields() {
  static auto& fields = *new std::vector<TextField*>;
  return fields;
}

float keyboardHeight = 0;

engine::Scene* runningScene() { return engine::Director::getInstance().getRunningScene(); }

}  // namespace

void TextField::detachIME() {
  if (!attachedFields().empty()) attachedFields().front()->detachWithIME();
}

TextField::~TextField() {
  std::erase(attachedFields(), this);
  attached_ = false;
  if (text_) text_->setDelegate(nullptr);
}

bool TextField::init() {
  if (!Widget::init()) return false;
  border_ = engine::Drawing::create();
  addAtOrigin(border_);
  mask_ = engine::ColorLayer::create(Color::kBlack, kDefaultSize);
  clip_ = engine::StencilClip::create(mask_);
  addConduit(clip_);

  text_ = engine::EditableLabel::create("", "arial", kDefaultFontSize);
  text_->setTextColor(Color::kBlack);
  text_->setVerticalAlignment(engine::TextVAlign::Center);
  text_->setAnchorPoint({0, 0.5f});
  text_->setPositionX(kTextInset);
  text_->setDelegate(this);
  clip_->addChild(text_);

  setTouchEnabled(true);
  setContentSize(kDefaultSize);
  return true;
}

void TextField::setString(const std::string& text) {
  text_->setString(text);
  adjustCursor();
}

void TextField::drawRenderer(bool) {
  drawBorder();
  mask_->setContentSize({getWidth() - kTextInset - 2 * borderWidth_, getHeight()});
  clip_->setPositionX(borderWidth_);
  text_->setDimensions(text_->getDimensions().width, getHeight());
  text_->setPositionY(getHeight() / 2);
}

void TextField::drawBorder() {
  const float inset = borderWidth_;
  const float right = getWidth() - inset;
  const float top = getHeight() - inset;
  const Vec2 corners[] = {{inset, inset}, {right, inset}, {right, top}, {inset, top}};
  border_->clear();
  border_->drawPolygon(corners, bgColor_, borderWidth_ / 2, borderColor_);
}

// Every touch is claimed, hit or not, so that a tap elsewhere closes the keyboard.
bool TextField::onTouchBegan(engine::Touch*, engine::Event*) { return isInteractive(); }

bool TextField::takesTouch(const engine::Touch& touch) const { return hitTest(touch.getStartLocation()); }

void TextField::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (hitTest(touch->getLocation())) {
    unschedule(kDetachBeside);
    attachWithIME();
  } else if (attached_) {
    // Once the touch has reached every widget: closing the keyboard lowers the scene, which would move the widget
    // beneath the finger away from the touch before it ends there.
    scheduleOnce(kDetachBeside, 0, [this](float) {
      if (attached_) detachWithIME();
    });
  }
}

void TextField::onExit() {
  Widget::onExit();
  if (attached_) detachWithIME();
}

bool TextField::attachWithIME() {
  if (!std::exchange(attached_, true)) attachedFields().push_back(this);
  text_->attachKeyboard();
  createCursor();
  return true;
}

bool TextField::detachWithIME() {
  attached_ = false;
  std::erase(attachedFields(), this);
  if (attachedFields().empty()) {
    adjustWithKeyboardHide();
    engine::TextInput::getInstance().close();
  } else {
    // The keyboard stays up for the field that was tapped meanwhile, which the scene is lifted for.
    if (text_->hasKeyboard()) attachedFields().back()->text_->attachKeyboard();
    attachedFields().back()->adjustWithKeyboardShow();
  }
  if (cursor_) {
    cursor_->stopAllActions();
    cursor_->setVisible(false);
  }
  return true;
}

void TextField::keyboardWillShow(const engine::KeyboardNotice& notice) {
  if (!attached_) return;
  // Some devices report the keyboard's area unrotated.
  keyboardHeight = std::min(notice.end.size.width, notice.end.size.height);
  adjustWithKeyboardShow();
}

void TextField::keyboardWillHide(const engine::KeyboardNotice&) {
  if (attached_) detachWithIME();
}

void TextField::adjustWithKeyboardShow() {
  if (engine::Scene* scene = runningScene()) {
    const float restingY = convertToWorldSpace({}).y - scene->getPositionY();
    scene->setPositionY(std::max(keyboardHeight - restingY, 0.f));
  }
}

void TextField::adjustWithKeyboardHide() {
  if (engine::Scene* scene = runningScene()) scene->setPositionY(0);
}

bool TextField::onTextFieldInsertText(engine::EditableLabel*, std::string_view text) {
  if (maxNum_ > 0 && engine::utf8::length(text) + text_->getStringLength() > maxNum_) return true;
  cursorDirty_ = true;
  return false;
}

bool TextField::onTextFieldDeleteBackward(engine::EditableLabel*, std::string_view deletedText) {
  cursorDirty_ = true;
  const DeleteCallfunc callback = deleteCallfunc_;
  return callback && callback(deletedText);
}

void TextField::createCursor() {
  if (cursor_) cursor_->removeFromParent();
  const float height = std::max({getHeight() - 2 * (kTextInset + borderWidth_), text_->getFontSize(), 1.f});
  cursor_ = engine::Sprite::createWithTexture(
      engine::Texture::create(engine::Bitmap(kCursorWidth, static_cast<int>(height), Color::kWhite)));
  cursor_->setColor(kCursorColor);
  cursor_->runAction(act::repeatForever(act::sequence(act::fadeOut(kCursorFade), act::fadeIn(kCursorFade))));
  addChild(cursor_);
  adjustCursor();
}

void TextField::adjustCursor() {
  if (!attached_ || !cursor_) return;
  const float textWidth = getString().empty() ? 0 : text_->getContentSize().width;
  text_->setPositionX(std::min(kTextInset, getWidth() - kTextEndMargin - textWidth));
  cursor_->setPosition(clip_->getPositionX() + text_->getPositionX() + textWidth + kCursorGap, getHeight() / 2);
}

// The delegate hears of a change before it is made, so the cursor follows when the field is next drawn.
void TextField::visit(engine::Renderer& renderer, const engine::Transform& parentTransform) {
  if (std::exchange(cursorDirty_, false)) adjustCursor();
  Widget::visit(renderer, parentTransform);
}

void TextField::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<TextField> kAttributes{
      {"placeholdercolor", &TextField::setPlaceHolderColor},
      {"placeholder", &TextField::setPlaceHolder},
      {"fontcolor|textcolor", &TextField::setTextColor},
      {"fontsize", &TextField::setFontSize},
      {"fontname|font", &TextField::setFontName},
      {"text", &TextField::setString},
      {"bordercolor", &TextField::setBorderColor},
      {"borderwidth|border", &TextField::setBorderWidth},
      {"bgcolor", &TextField::setBgColor},
      {"displayaspassword|passwordmode", &TextField::displayAsPassword},
      {"maxnum", [](TextField& field, const Attr& attr) { field.setMaxNum(static_cast<uint16_t>(attr.as<int>())); }},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
