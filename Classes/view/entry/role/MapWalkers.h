#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Classes/app/EngineTypes.h"

namespace engine {
class Node;
class Parallax;
}  // namespace engine

namespace velmora {

class Armature;
class RoleBase;
class RolePlayer;

/// Switches on the debugging gestures of the own character on a shared map; set by a chat command.
inline std::string gCheatCode;
/// The chat line that does so, from the game options; empty without one.
const std::string& gestureCheatCode();

/// The players who walk a shared map, the town's or the boss hall's: the player's own character, which walks where
/// the player taps and whose target goes to the server at most once an interval, and the others of the scene, whose
/// moves and gestures are played again as the server tells of them. The view follows the own character. Positions are
/// map coordinates; the map that holds the walkers owns their figures.
class MapWalkers {
 public:
  /// The highest point that a tap may walk to.
  static constexpr float kWalkableTop = 280;
  /// The depth among the figures of one that stands this high: who stands lower is drawn in front.
  static int depthAt(float y) { return -static_cast<int>(y); }

  /// Figures go into `figures`, the cursor that marks a tap into `cursorPlane` at `cursorZ`, and the figures' talk
  /// bubbles into `bubbles`, where one is given (`RoleBase::setBubblePlane`).
  void build(engine::Node* figures, engine::Node* cursorPlane, int cursorZ, engine::Node* bubbles = nullptr);

  /// Makes the own character afresh with the leader's looks, where the scene says it stands; null when the leader
  /// has no figure.
  RolePlayer* createOwn();
  /// Shows a player of the scene, unless he is shown already; his figure loads after `loadDelay`.
  void enter(uint64_t roleId, float loadDelay);
  void leave(uint64_t roleId);
  /// Everyone but the own character leaves.
  void leaveAllButOwn();
  /// The latest move that the scene was told: a gesture where the walker stands still, else a walk.
  void replayMove();

  /// The own target as the scene keeps it, and whether it is still to be reported.
  void setRolePos(Vec2 point, bool moved);
  /// A tap on the map: the own character walks there, and a cursor marks the spot.
  void walkTo(Vec2 point);
  void moveRole(Vec2 point);
  void showCursor(Vec2 point);
  /// Reports the own target once `interval` has passed since the last report and the target moved, or at once with
  /// `force`.
  void sendMove(float seconds, float interval, bool force);
  void sendAction(int index);

  /// Keeps the own character in the middle of the window while it walks, and within the map's `scrollRange` (the map's
  /// width less the window's) at its ends.
  void moveMap(engine::Parallax* parallax, float scrollRange) const;
  void fixedViewWin(engine::Parallax* parallax, float scrollRange) const;

  RolePlayer* getOwnRole() const { return ownRole_; }
  /// Everyone shown, the own character included.
  const std::map<uint64_t, RoleBase*>& getPlayers() const { return players_; }

 private:
  engine::Node* figures_ = nullptr;
  engine::Node* bubbles_ = nullptr;
  Armature* cursor_ = nullptr;
  RolePlayer* ownRole_ = nullptr;
  uint64_t ownRoleId_ = 0;
  std::map<uint64_t, RoleBase*> players_;
  bool moved_ = false;
  float reportClock_ = 0;
};

}  // namespace velmora
