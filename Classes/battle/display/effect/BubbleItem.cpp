/*
 * Builds a strip from left to right, the picture and then the number, inside a content node.
 * play() animates two nodes side by side: the content pops up, waits, rises and then reports to
 * the callback, while the item itself fades. Stopping the item's own actions therefore ends the
 * fade but not the callback.
 */
#include "Classes/battle/display/effect/BubbleItem.h"

#include <array>

#include "Classes/base/Actions.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr float kStripHeight = 50;
constexpr float kGap = 5;

// Indexed by the value of EnumBubbleType, so the order here must follow the enum; Cure and None
// have no picture.
constexpr std::array<const char*, 5> kPictures = {"buff_bubble/counter.png", "buff_bubble/dodge.png",
                                                  "buff_bubble/sp_add.png", "", ""};

}  // namespace

std::string BubbleItem::pictureOf(EnumBubbleType type) {
  const auto index = static_cast<size_t>(type);
  return index < kPictures.size() ? kPictures[index] : "";
}

BubbleItem* BubbleItem::create(EnumBubbleType type, int value) {
  return engine::makeWith<BubbleItem>(static_cast<bool (BubbleItem::*)(EnumBubbleType, int)>(&BubbleItem::init), type,
                                      value);
}

BubbleItem* BubbleItem::create(const std::string& picture, int value) {
  return engine::makeWith<BubbleItem>(static_cast<bool (BubbleItem::*)(const std::string&, int)>(&BubbleItem::init),
                                      picture, value);
}

bool BubbleItem::init(EnumBubbleType type, int value) { return init(pictureOf(type), value); }

bool BubbleItem::init(const std::string& picture, int value) {
  if (!Node::init()) return false;
  setAnchorPoint(engine::kAnchorMiddle);
  content_ = Node::create();
  content_->setAnchorPoint(engine::kAnchorMiddle);
  content_->setCascadeOpacityEnabled(true);
  content_->setVisible(false);

  auto* image = lumo::Image::create();
  image->setResSource(picture);
  image->setCascadeOpacityEnabled(true);
  image->ignoreAnchorPointForPosition(true);
  image->setPosition(0, (kStripHeight - image->getContentSize().height) * 0.5f);
  content_->addChild(image);
  // From here x is the right end of the strip so far, cut to a whole number: a picture 40.5 wide
  // and the gap of 5 give 45.
  float x = static_cast<float>(static_cast<int>(image->getContentSize().width + kGap));

  if (value != 0) {
    const bool gain = value > 0;
    // A negative number brings its own sign, so just a gain needs one added: 12 becomes "+12" and
    // -12 stays "-12".
    const std::string text = gain ? "+" + std::to_string(value) : lumo::StringUtil::format("%d", value);
    auto* label = lumo::Label::create(text, gain ? "battle_cure" : "battle_damage", 0);
    label->setCascadeOpacityEnabled(true);
    label->ignoreAnchorPointForPosition(true);
    label->setPosition(x, (kStripHeight - label->getContentSize().height) * 0.5f);
    content_->addChild(label);
    x = static_cast<float>(static_cast<int>(x + label->getContentSize().width));
  }

  content_->setContentSize({x, kStripHeight});
  addChild(content_);
  setCascadeOpacityEnabled(true);
  return true;
}

void BubbleItem::play() {
  const auto finish = [this] {
    // The callback may remove this item, as RoleBubble's does, so nothing follows the call.
    if (callback_) callback_(this);
  };
  content_->runAction(act::sequence(act::show(), act::sineOut(act::scaleTo(0.1f, 1.2f)),
                                    act::sineIn(act::scaleTo(0.03f, 1.0f)), act::delay(1.0f),
                                    act::moveBy(0.2f, {0, 70}), act::call(finish)));
  // The fade starts with the rise, at 0.1 + 0.03 + 1.0 = 1.13 s. It takes 0.5 s, so it is 40 %
  // done when the callback comes at 1.33 s.
  runAction(act::sequence(act::delay(1.13f), act::fadeTo(0.5f, 0)));
}

}  // namespace velmora
