#pragma once

#include <functional>
#include <string>

#include "Classes/app/EngineTypes.h"
#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/entry/home/CharacterLayer.h"
#include "engine/scene/Layer.h"

namespace engine {
class Parallax;
}

namespace velmora {

/// The town's picture in depth: far, middle and near planes that scroll at their own rates, with the characters
/// walking between the middle and the near ones.
class HomeMapLayer : public engine::Layer, public DataProtocol {
 public:
  /// The far plane hangs this high; people walk below it.
  static constexpr float kFarPlaneY = 290;

  static HomeMapLayer* create() { return engine::make<HomeMapLayer>(); }
  bool init() override;

  /// False when the scene's map cannot be read; the layer then stays empty.
  bool drawMap();
  void gotoNPC(int npcId, const Value& value, CharacterLayer::Arrival callback);

  /// How far a plane moves for each point that the middle one moves, so that both reach their right edges together;
  /// 0 when the middle plane is no wider than the window.
  static float planeRatio(float planeWidth, float middleWidth, float windowWidth);

  float getScrollRange() const { return scrollRange_; }
  /// The window's width has changed: the planes scroll over the new range and the view stays inside it.
  void followWindow();
  engine::Parallax* getParallax() const { return parallax_; }
  CharacterLayer* getCharacterLayer() const { return characters_; }
  /// The light that falls on the town from the sun above the window.
  const Node* getSunshine() const { return sunshine_; }

 private:
  void placeSunshine();

  engine::Parallax* parallax_ = nullptr;
  Node* frontPlane_ = nullptr;
  Node* decorationPlane_ = nullptr;
  Node* nearDecorationPlane_ = nullptr;
  Node* sunshine_ = nullptr;
  CharacterLayer* characters_ = nullptr;
  Node* farPlane_ = nullptr;
  Node* nearPlane_ = nullptr;
  float farWidth_ = 0;
  float middleWidth_ = 0;
  float nearWidth_ = 0;
  float scrollRange_ = 0;
};

}  // namespace velmora
