#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "tests/support/Game.h"

namespace velmora {

/// The running game with an empty scene to put widgets on.
class WidgetTest : public testing::Test {
 protected:
  using Attributes = std::vector<std::pair<std::string, std::string>>;

  // Rows of the game's tables.
  static constexpr int kTea = 1001;
  static constexpr int kDraught = 1003;
  static constexpr int kAren = 10001;
  static constexpr int kUnknown = 987654;

  WidgetTest() { game_.launchBare(); }

  /// Puts a widget with those layout attributes into the middle of the scene.
  template <class T>
  T* show(T* widget, const Attributes& attributes = {}) {
    lumo::AttrNames names;
    lumo::AttrValues values;
    for (const auto& [name, value] : attributes) {
      names.push_back(name);
      values.push_back(value);
    }
    widget->parse(names, values);
    widget->setPosition(500, 300);
    game_.scene().addChild(widget, kAboveScene);
    return widget;
  }

  /// The texts that are drawn below a node, in reading order.
  std::vector<std::string> texts(const Node* root) {
    std::vector<std::string> found;
    for (const engine::Label* label : game_.findEvery<engine::Label>(root)) {
      if (!label->getString().empty()) found.push_back(label->getString());
    }
    return found;
  }

  /// The sprite below a node that draws a picture whose path holds that text, or null.
  engine::Sprite* picture(const Node* root, std::string_view part) {
    for (engine::Sprite* sprite : game_.findEvery<engine::Sprite>(root)) {
      if (sprite->getTexture() && sprite->getTexture()->getPath().find(part) != std::string::npos) return sprite;
    }
    return nullptr;
  }

  test::Game game_;

 private:
  static constexpr int kAboveScene = 100;
};

}  // namespace velmora
