#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/app/EngineTypes.h"
#include "engine/scene/Node.h"

namespace velmora {

/// The kinds of small announcements over a fighter; each has a picture, or none.
enum class EnumBubbleType : uint32_t { Counter = 0, Dodge = 1, SpAdd = 2, Cure = 3, None = 4 };

/// One announcement over a fighter: a picture and a signed number on a strip 50 high, that pops up, waits and rises.
class BubbleItem : public engine::Node {
 public:
  using Callfunc = std::function<void(engine::Node*)>;

  static BubbleItem* create(EnumBubbleType type, int value);
  static BubbleItem* create(const std::string& picture, int value);

  using Node::init;
  bool init(EnumBubbleType type, int value);
  /// An empty picture shows the number alone; 0 shows no number.
  bool init(const std::string& picture, int value);
  /// The callback comes 1.33 s later, as the strip finishes rising.
  void play();
  void setCallfunc(const Callfunc& callback) { callback_ = callback; }

  engine::Node* getContent() const { return content_; }

  /// The picture of a kind; empty for the kinds that have none.
  static std::string pictureOf(EnumBubbleType type);

 private:
  engine::Node* content_ = nullptr;
  Callfunc callback_;
};

}  // namespace velmora
