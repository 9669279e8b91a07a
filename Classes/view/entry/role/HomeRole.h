#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/view/entry/role/Tappable.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Clock.h"
#include "engine/scene/Node.h"

namespace velmora {

/// How a figure's movements are played: by key, the movement's name less a final "0" (which marks one that never
/// mirrors), and facing left by its "_flip" twin where the armature has one.
struct MovementTable {
  std::map<std::string, std::string> leftward;  ///< by key: the movement that plays when facing left
  std::vector<std::string> keys;                ///< in the armature's order; a repeated key comes again

  /// Adds the armature's movements, in their stored order.
  void add(const std::vector<std::string>& movements);

  struct Choice {
    std::string movement;  ///< empty for a key that the table lacks
    float scaleX = 1;
  };
  Choice choose(const std::string& key, bool flipped) const;
  /// The keys that a random gesture may play: neither the walk nor the stance, nor (with four keys or more) the one
  /// that plays now. None with fewer than three keys.
  std::vector<std::string> gestures(const std::string& current) const;
};

/// One character outside battle: an armature with a name over its head. Its position is between its feet.
///
/// Movements go by key: the movement's name, less a final "0" (which marks one that never mirrors). Facing left, the
/// "_flip" twin plays if there is one, and else the picture is mirrored.
class HomeRole : public Node, public Tappable {
 public:
  enum class ActionType { Standby = 0, Move = 1 };
  using TouchCallfunc = std::function<void(HomeRole*)>;

  static constexpr const char* kStandby = "Standby";
  static constexpr const char* kMove = "Move";

  HomeRole() : Tappable(static_cast<Node&>(*this)) {}
  ~HomeRole() override;

  /// A width below 1 gives the usual one.
  bool initWithSize(int height, int width);

  /// Shows the armature set at that full path, starting to load after `delay` seconds. Always true.
  bool load(const std::string& path, bool async, float delay);
  bool isLoaded() const { return loaded_; }
  bool isLoading() const { return loading_; }
  const std::string& getAnimationPath() const { return path_; }

  /// Only `force` restarts the current movement. Before the load, the last key is kept for then.
  void playAction(const std::string& key, bool force);
  void playAction(ActionType type, bool force) { playAction(type == ActionType::Move ? kMove : kStandby, force); }
  /// By its place in the movement list.
  void playAction(int index, bool force);
  /// Plays a gesture and returns its index; -1 when there is none, or before the load (it then plays on arrival).
  int playRandomAction();
  const std::string& getCurrentAction() const { return currentAction_; }
  const std::vector<std::string>& getMovementList() const { return movements_.keys; }
  /// Null until loaded.
  engine::Armature* getArmature() const { return armature_; }

  /// Takes effect with the next movement.
  void setFlippedX(bool flipped);
  bool isFlippedX() const { return flipped_; }

  void setAvatarName(const std::string& name);
  /// An empty name stays hidden, and a size below 1 keeps the present one.
  void setAvatarName(const std::string& name, Color color, int fontSize = -1);
  void switchAvatarName(bool shown);
  /// Where the name shows at its usual height, in the parent's space; empty when no name shows.
  Rect getNameBox() const;
  /// The figure's bounding box and its name box, as `getBoundingBox` and `getNameBox` give them, from one look at
  /// where it stands: a crowd's names are placed from these at every frame.
  struct Boxes {
    Rect body;
    Rect name;
  };
  Boxes getBoxes() const;
  /// Where the name shows now, lifted and shifted as it is, in the figure's own space; empty when no name shows.
  Rect nameShownBox() const { return nameShown_ ? nameBounds_ : Rect(); }
  /// Raises the name that far above its usual height, so that it stays clear of a neighbour's.
  void liftName(float by);
  float getNameLift() const { return nameLift_; }
  /// Moves the name that far sideways from over the figure, so that it stays inside the window.
  void shiftName(float by);
  float getNameShift() const { return nameShift_; }
  /// Told at every frame whether the name has room clear of its neighbours': one that has none leaves the picture at
  /// once, and comes back once it has had room for a few frames running, so that a name on the edge of a crowd does
  /// not blink. Where it stands and whether it would show are as before.
  void crowdOutName(bool out);
  bool isNameCrowdedOut() const { return nameCrowdedOut_; }

  void setTouchCallfunc(TouchCallfunc callback) { touchCallfunc_ = std::move(callback); }
  void onClick() override;

  /// Starts again a load that leaving the scene abandoned.
  void onEnter() override;
  void onExit() override;
  /// Also notes where a figure that takes touches is drawn, for a touch aimed at it a moment late.
  void visit(engine::Renderer& renderer, const engine::Transform& parent) override;

 protected:
  Vec2 getRecentPosition() const override;

  /// Called at the end of every completed load.
  virtual void onLoaded() {}
  virtual void handlerAvatarArmature(engine::Armature* armature, engine::MovementEventType type,
                                     const std::string& movement);

  /// Whether the last `setFlippedX` turned the character round.
  bool hasTurned() const { return flipped_ != previouslyFlipped_; }

 private:
  void startLoad();
  void handlerLoadAnim(float progress);
  void showArmature(const std::string& name);
  void buildMovementTable();
  void noteDrawnAt(Vec2 position);
  void noteNameBounds();

  engine::Armature* armature_ = nullptr;
  lumo::Label* nameLabel_ = nullptr;
  bool nameVisible_ = false;
  float nameLift_ = 0;
  float nameShift_ = 0;
  bool nameCrowdedOut_ = false;
  int framesWithRoom_ = 0;
  /// Whether the name shows, and its bounds in the figure's space as it stands: every change to the name goes through
  /// this class, so that placing the names of a crowd at every frame need not read each label.
  bool nameShown_ = false;
  Rect nameBounds_;

  std::string path_;
  std::string heldPath_;  ///< the set to give back to the loader
  bool loaded_ = false;
  bool loading_ = false;
  bool loadAsync_ = false;
  bool loadAbandoned_ = false;  ///< a load in flight when the role left the scene
  float loadDelay_ = 0;

  bool flipped_ = false;
  bool previouslyFlipped_ = false;
  std::string currentAction_;
  std::string pendingAction_ = kStandby;
  bool randomPending_ = false;
  MovementTable movements_;

  TouchCallfunc touchCallfunc_;
  /// Where the figure was drawn over the last moment, oldest first, from `trailStart_` on: the samples before it are
  /// spent, and dropped together now and then, so that a frame neither allocates nor moves the trail.
  std::vector<std::pair<engine::Clock::SteadyTime, Vec2>> trail_;
  size_t trailStart_ = 0;
};

}  // namespace velmora
