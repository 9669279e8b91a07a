/*
 * Builds the town's picture from the scene's map file and keeps its planes lined up when the
 * window changes. `init` calls `drawMap`, which makes the parallax, hangs the planes and the
 * characters on it and records the planes' widths; `followWindow` later works from those widths
 * without reading the file again. The view scrolls through the x of the parallax alone, from 0 at
 * the map's left edge to `-scrollRange_` at its right. Until a map has been drawn `parallax_` and
 * `characters_` are null, and the calls that need them do nothing.
 */
#include "Classes/view/entry/home/HomeMapLayer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Classes/base/util/XmlUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/role/SceneInfo.h"
#include "Classes/view/common/screen/MapPictures.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/scene/Parallax.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr const char* kMapPictureRoot = "res/";

enum PlaneZ {
  kFarZ = 10,
  kMiddleZ = 20,
  kFrontZ = 21,
  kCharacterPlaneZ = 25,
  kDecorationZ = 26,
  kNearDecorationZ = 29,
  kNearZ = 30,
};

/// The characters appear after the own one by this much.
constexpr float kCharacterDelay = 0.5f;

constexpr const char* kDecorationFile = "ui_effect/home_decorate/data.xml";
constexpr const char* kDecorationMovement = "Sunshine";
constexpr Vec2 kDecorationPosition{985, 800};

/// Lays the pictures of one list side by side; returns the plane and its width. `upOrDown` is where the plane goes on
/// beyond the design: the sky up, the ground down, and the bushes in front nowhere, which would streak the ground.
std::pair<Node*, float> buildPlane(const std::string& directory, const Value& names, float y, unsigned upOrDown) {
  Node* plane = Node::create();
  // A value that is not a list gives an empty plane of width 0, which can still be added to the
  // parallax like the others.
  if (names.getType() != Value::Type::Vector) return {plane, 0.f};
  return {plane, addMapRow(*plane, directory, names.asValueVector(), y, upOrDown)};
}

}  // namespace

float HomeMapLayer::planeRatio(float planeWidth, float middleWidth, float windowWidth) {
  // With a middle plane of 2000 and a window of 1000 the range is 1000: a plane of 1500 gets (1500
  // - 1000) / 1000 = 0.5, and one of 3000 gets 2.
  const float range = middleWidth - windowWidth;
  return range > 0 ? (planeWidth - windowWidth) / range : 0;
}

bool HomeMapLayer::init() {
  if (!Layer::init()) return false;
  scrollRange_ = 0;
  // The result is not passed on: a map that cannot be read still gives a layer, so callers must
  // expect a null parallax and character layer.
  drawMap();
  return true;
}

bool HomeMapLayer::drawMap() {
  const SceneCfg* scene = cfgRow<SceneCfg>(static_cast<int>(sharedScene().getSceneResId()));
  if (!scene) return false;
  const std::string& mapId = scene->getMapid();
  const size_t slash = mapId.rfind('/');
  // The slash is kept: "town/a.xml" gives "res/town/", and an id without a slash gives "res/".
  const std::string directory =
      kMapPictureRoot + (slash == std::string::npos ? std::string() : mapId.substr(0, slash + 1));
  Value map;
  if (!XmlUtil::parse(lumo::LumoMgr::getInstance()->getImageFullPath(kMapPictureRoot + mapId), map) ||
      map.getType() != Value::Type::Map) {
    return false;
  }
  const ValueMap& lists = map.asValueMap();

  parallax_ = engine::Parallax::create();
  addChild(parallax_);
  const float window = engine::director().getWinSize().width;

  const auto [far, farWidth] = buildPlane(directory, engine::valueAt(lists, "far"), kFarPlaneY, kReachUp);
  const auto [middle, middleWidth] = buildPlane(directory, engine::valueAt(lists, "mid"), 0, kReachDown);
  const auto [near, nearWidth] = buildPlane(directory, engine::valueAt(lists, "near"), 0, 0);
  // Negative when the map is narrower than the window, so whoever scrolls by it takes at least 0.
  scrollRange_ = middleWidth - window;
  farPlane_ = far;
  nearPlane_ = near;
  farWidth_ = farWidth;
  middleWidth_ = middleWidth;
  nearWidth_ = nearWidth;
  const float mapWidth = middleWidth;
  const auto ratioOf = [mapWidth, window](float width) { return planeRatio(width, mapWidth, window); };

  parallax_->addPlane(far, kFarZ, {ratioOf(farWidth), 1});
  parallax_->addPlane(middle, kMiddleZ, {1, 1});

  characters_ = CharacterLayer::create(mapWidth, parallax_);
  frontPlane_ = Node::create();
  decorationPlane_ = Node::create();
  nearDecorationPlane_ = Node::create();
  parallax_->addPlane(frontPlane_, kFrontZ, {1, 1});
  parallax_->addPlane(characters_, kCharacterPlaneZ, {1, 1});
  parallax_->addPlane(decorationPlane_, kDecorationZ, {1, 1});
  parallax_->addPlane(nearDecorationPlane_, kNearDecorationZ, {ratioOf(nearWidth), 1});
  parallax_->addPlane(near, kNearZ, {ratioOf(nearWidth), 1});
  characters_->loadAll(kCharacterDelay);

  auto* sunshine = Armature::create(kDecorationFile, false);
  sunshine->setPosition(kDecorationPosition);
  sunshine->play(kDecorationMovement);
  decorationPlane_->addChild(sunshine);
  sunshine_ = sunshine;

  // The view starts at the middle of the map: a range of 1000 puts the parallax at -500, and a map
  // with no range stays at 0.
  parallax_->setPositionX(-0.5f * std::max(scrollRange_, 0.f));
  placeSunshine();
  return true;
}

void HomeMapLayer::placeSunshine() {
  if (!sunshine_) return;
  // The sun shines from above the window: only its rays fall into the sky. A window taller than the design shows
  // more sky above it, and the sun stays as far above that as it stands above the design.
  const float designTop = engine::director().getWinSize().height;
  const float shownTop = decorationPlane_->convertToNodeSpace({0, shownRect().getMaxY()}).y;
  // With a design top of 1000 and 1100 shown, the sun stands at 800 + 100 = 900; a lower window
  // never pulls it below 800.
  sunshine_->setPositionY(kDecorationPosition.y + std::max(0.f, shownTop - designTop));
}

void HomeMapLayer::followWindow() {
  if (!parallax_) return;
  const float window = engine::director().getWinSize().width;
  const float shownBefore = parallax_->getPositionX();
  scrollRange_ = middleWidth_ - window;
  for (Node* plane : {nearDecorationPlane_, nearPlane_}) {
    parallax_->setPlaneRatio(plane, {planeRatio(nearWidth_, middleWidth_, window), 1});
  }
  parallax_->setPlaneRatio(farPlane_, {planeRatio(farWidth_, middleWidth_, window), 1});
  // The lower bound must not exceed the upper one, or `std::clamp` is undefined, hence the `max`
  // for a negative range. A view at -900 whose range shrinks to 700 ends at -700.
  parallax_->setPositionX(std::clamp(shownBefore, -std::max(scrollRange_, 0.f), 0.f));
  placeSunshine();
  if (characters_) characters_->followWindow();
}

void HomeMapLayer::gotoNPC(int npcId, const Value& value, CharacterLayer::Arrival callback) {
  if (characters_) characters_->gotoNPC(npcId, value, std::move(callback));
}

}  // namespace velmora
