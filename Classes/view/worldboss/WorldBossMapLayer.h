#pragma once

#include <cstdint>
#include <map>

#include "Classes/app/EngineTypes.h"
#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/entry/role/MapWalkers.h"
#include "engine/scene/Layer.h"

namespace engine {
class Parallax;
class Renderer;
class Touch;
class Transform;
}  // namespace engine

namespace velmora {

class Armature;
class RoleBase;
class RolePlayer;
class WorldBossLayer;

/// The hall itself: a map wider than the window with the boss at its far end, the own character that walks where the
/// player taps, and the others of the hall as the server tells of them, who walk as on every shared map
/// (`MapWalkers`). The view follows the own character; an arrow
/// shows while there is map to the right; and crossing the boss line starts the boss battle. The walks go to the server
/// at most once a second.
class WorldBossMapLayer : public Replying<engine::Layer> {
 public:
  /// The highest point that a tap may walk to.
  static constexpr float kWalkableTop = MapWalkers::kWalkableTop;

  static WorldBossMapLayer* create() { return engine::make<WorldBossMapLayer>(); }
  bool init() override;

  void setWorldBossLayer(WorldBossLayer* container) { container_ = container; }
  /// No boss battle starts after this.
  void stopRole() { battleAllowed_ = false; }
  /// While the connection is down, nothing goes to the server and the boss line waits.

  void build();
  void createMap();
  void createBoss();
  void createRole(bool fixView);
  void createPlayers();
  void playerEnter(uint64_t roleId);
  void playerLeave(uint64_t roleId);
  void sendAction(int index);

  void moveRole(Vec2 point);
  void setRolePos(Vec2 point, bool moved);
  void showCursor(Vec2 point);
  void sendMove(float seconds, float interval, bool force);
  void moveMap();
  void fixedViewWin();
  void checkGoEffect();
  void checkCollisionWithBoss();

  /// Lower characters stand in front, and the boss as if 30 points lower: set before the children are drawn.
  void visit(engine::Renderer& renderer, const engine::Transform& parent) override;

  float getScrollRange() const { return scrollRange_; }
  /// The window's width has changed: the view scrolls over the new range and stays inside it.
  void followWindow();
  bool isBuilt() const { return built_; }
  engine::Parallax* getParallax() const { return parallax_; }
  RolePlayer* getOwnRole() const { return walkers_.getOwnRole(); }
  Armature* getGoArrow() const { return goArrow_; }
  const std::map<uint64_t, RoleBase*>& getPlayers() const { return walkers_.getPlayers(); }

 private:
  void onTouchEnded(engine::Touch* touch);
  void step(float seconds);
  float windowWidth() const;

  engine::Parallax* parallax_ = nullptr;
  Node* background_ = nullptr;
  Node* roleLayer_ = nullptr;
  Node* topLayer_ = nullptr;
  MapWalkers walkers_;
  Armature* boss_ = nullptr;
  Armature* goArrow_ = nullptr;
  WorldBossLayer* container_ = nullptr;
  float scrollRange_ = 0;
  float mapWidth_ = 0;
  bool battleStarted_ = false;
  bool built_ = false;
  bool battleAllowed_ = true;
};

}  // namespace velmora
