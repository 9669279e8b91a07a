#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Classes/view/common/DataLayer.h"

namespace engine {
class Action;
class Renderer;
class Touch;
class Transform;
}  // namespace engine

namespace velmora {

class Armature;
class ArenaAvatar;

/// The arena's field: a battle ground wider than the window, the player's figure walking where the player taps, and
/// one figure for each opponent, each wandering in a strip of its own. A tap on an opponent opens his popup. It asks
/// for the standing as it enters, and queues the promotion's rewards when the server announces them.
class ArenaMapLayer : public DataLayer {
 public:
  static ArenaMapLayer* create() { return engine::make<ArenaMapLayer>(); }
  bool init() override;

  void onEnter() override;
  /// Lower figures stand in front: the order is set before the children are drawn, for the same frame.
  void visit(engine::Renderer& renderer, const engine::Transform& parent) override;

  /// Walks the own figure there as a tap does, without the cursor.
  void moveRole(Vec2 point);
  /// Lays the field out for the window as it is now, as it opens there: the strips that the opponents wander in
  /// follow its width, and each opponent keeps his place in his strip, also halfway along a walk.
  void followWindow();

  /// The rectangle, in the field's space, that the opponents wander in.
  const Rect& getWalkRect() const { return walkRect_; }
  ArenaAvatar* getOwnAvatar() const { return ownAvatar_; }

 private:
  /// A place within an opponent's strip, as shares of the room that he may wander in there, across and up: the same
  /// place in a strip of any width.
  struct Spot {
    float across = 0;
    float up = 0;
  };
  /// Where an opponent is: on his way from one place to another, or standing at the second when he has got there.
  struct Wander {
    int slot = 0;
    Spot from;
    Spot to;
    float progress = 1;
  };

  /// The background in the middle of the window, and the strips across it.
  void placeField();
  void createRole();
  void createPlayers();
  /// Takes away the opponents of an earlier standing, with their strips.
  void removePlayers();
  /// Where in the field the opponent is, as the window is now; none while the model lists no opponent.
  std::optional<Vec2> getRunTarget(uint64_t roleId) const;
  std::optional<Vec2> pointOf(const Wander& wander, Spot spot) const;
  void runPlayers(ArenaAvatar* avatar);
  void moveAction(std::vector<engine::Action*>& steps, ArenaAvatar* avatar, Spot target, float seconds);
  void setCursorPosAndPlay(Vec2 point);
  void onPlayerClicked(uint64_t roleId);
  void walkTo(Vec2 point);
  void onTapEnded(engine::Touch* touch);
  /// Raises the name and rank of a figure by one row where that keeps them off another figure's, or off another
  /// figure's head and shoulders; where it does not, they stay over their own figure.
  void spreadHeaders();

  lumo::Image* background_ = nullptr;
  Node* roleLayer_ = nullptr;
  Armature* cursor_ = nullptr;
  ArenaAvatar* ownAvatar_ = nullptr;
  Size bgSize_;
  Rect walkRect_;
  std::map<uint64_t, Wander> wanderByRoleId_;
  std::vector<ArenaAvatar*> opponents_;  ///< children of the role layer
};

}  // namespace velmora
