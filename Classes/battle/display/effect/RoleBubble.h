#pragma once

#include <string>
#include <vector>

#include "Classes/battle/display/effect/BubbleItem.h"

namespace velmora {

/// The stack of announcements over a fighter. A newcomer pushes the others up, 50 apart; one that leaves leaves a gap
/// until the next one comes.
class RoleBubble : public engine::Node {
 public:
  static RoleBubble* create() { return engine::make<RoleBubble>(); }

  void bubble(EnumBubbleType type, int value);
  void bubble(const std::string& picture, int value);
  void handlerBubble(engine::Node* item);
  void pushUp();

  const std::vector<BubbleItem*>& getItems() const { return items_; }

 private:
  void add(BubbleItem* item);

  std::vector<BubbleItem*> items_;  // children, oldest first
};

}  // namespace velmora
