#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace velmora {

class RolePlayer;

/// The tiles of the board's current floor and the marks of the events still on them, as the model holds them.
class RichMapLayer : public engine::Layer {
 public:
  static RichMapLayer* create() { return engine::make<RichMapLayer>(); }
  bool init() override;

  /// Builds the floor again; the cells ahead of the walker pop in one after another.
  void loadMap();
  /// Hides the mark of a cell whose event the model holds as used up.
  void cleanEvent(uint32_t slotId);
  /// What the tiles cover, from the centre of the first to that of the last.
  virtual engine::Rect getMapRect() const { return mapRect_; }
  void setCallfuncLoadComplete(std::function<void()> callback) { loadComplete_ = std::move(callback); }

 private:
  std::function<void()> loadComplete_;
  engine::Rect mapRect_;
};

/// The player's figure on the board, which walks from cell to cell along the floor's track.
class RichPlayer : public engine::Node {
 public:
  static RichPlayer* create() { return engine::make<RichPlayer>(); }
  bool init() override;

  /// Walks to the cell, forwards for a step of 0 or more and backwards below; or, without `walk`, stands there at
  /// once. A walk asked for while walking is ignored, and one to the cell it stands on ends at once.
  void gotoTarget(uint32_t slotId, int step, bool walk);
  void setCallfuncWalkComplete(std::function<void()> callback) { walkComplete_ = std::move(callback); }
  bool isWalking() const { return walking_; }
  uint32_t getCurrentSlot() const { return current_; }

  /// The cells that a walk passes, the first being the one it leaves.
  static std::deque<uint32_t> trackBetween(uint32_t from, uint32_t to, int step, uint32_t cells);

 private:
  void gotoNextTarget();
  void stepDone();
  void placeOn(uint32_t slotId);

  bool walking_ = false;
  uint32_t current_ = 0;
  RolePlayer* figure_ = nullptr;
  std::deque<uint32_t> path_;
  std::function<void()> walkComplete_;
};

}  // namespace velmora
