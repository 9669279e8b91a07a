/*
 * Keeps items_ in step with the children: add() enters an item in both and shifts the stack, and
 * the item's callback takes it out of both.
 */
#include "Classes/battle/display/effect/RoleBubble.h"

#include <algorithm>

#include "Classes/base/Actions.h"

namespace velmora {

void RoleBubble::bubble(EnumBubbleType type, int value) { add(BubbleItem::create(type, value)); }

void RoleBubble::bubble(const std::string& picture, int value) { add(BubbleItem::create(picture, value)); }

void RoleBubble::add(BubbleItem* item) {
  if (!item) return;
  item->setCallfunc([this](engine::Node* done) { handlerBubble(done); });
  items_.push_back(item);
  item->setPosition(0, 0);
  addChild(item);
  // Must come before play(): it stops the newcomer's actions too, and would cancel the fade that
  // play() starts.
  pushUp();
  item->play();
}

void RoleBubble::handlerBubble(engine::Node* item) {
  if (const auto found = std::ranges::find(items_, item); found != items_.end()) items_.erase(found);
  item->removeFromParentAndCleanup(true);
}

void RoleBubble::pushUp() {
  // An arrival stops the older ones' fades; their removal, which runs on their content, goes on.
  const auto count = static_cast<float>(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    BubbleItem* item = items_[i];
    item->stopAllActions();
    // With three items the oldest goes to 150, the next to 100 and the newcomer to 50.
    item->runAction(act::sineIn(act::moveTo(0.1f, {0, (count - static_cast<float>(i)) * 50})));
  }
}

}  // namespace velmora
