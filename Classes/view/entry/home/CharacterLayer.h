#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Classes/app/EngineTypes.h"
#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/entry/role/MapWalkers.h"
#include "Classes/view/entry/role/PlacedNames.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class Parallax;
class Touch;
}  // namespace engine

namespace velmora {

class HomeRole;
class RoleBase;
class RoleNPC;
class RolePlayer;

/// The people of a shared map: the player's own character, the townspeople whose hours have come, and the other players
/// in the scene, who walk as on every shared map (`MapWalkers`). A tap in the walkable band walks the own character
/// there; the map scrolls to keep it in the middle, and its position goes to the server at most once a second.
/// Positions are map coordinates.
class CharacterLayer : public Replying<engine::Node> {
 public:
  using Arrival = std::function<void(int npcId, const Value& value)>;

  /// The highest point that a tap may walk to.
  static constexpr float kWalkableTop = MapWalkers::kWalkableTop;

  static CharacterLayer* create(float mapWidth, engine::Parallax* parallax) {
    return engine::make<CharacterLayer>(mapWidth, parallax);
  }
  using Node::init;
  bool init(float mapWidth, engine::Parallax* parallax);

  /// The own character at once, the townspeople after `delay` and the other players a little later.
  void loadAll(float delay);
  void loadUser(float delay);
  void loadNPC(float delay);
  void loadPlayer(float delay);

  /// Builds the own character afresh, with the leader's looks, where the scene says it stands.
  void createRole(bool centreView);
  void createNPCs();
  void createPlayers();
  void playerEnter(uint64_t roleId, float loadDelay);
  void playerLeave(uint64_t roleId);

  /// Walks the own character up to the NPC, and calls back on arrival. A tap on the map abandons the visit.
  void gotoNPC(int npcId, const Value& value, Arrival callback);
  void cleanNPCReached();
  int getTargetNpcId() const { return targetNpcId_; }

  void setRolePos(Vec2 position, bool moved);
  void moveRole(Vec2 position);
  void moveMap();
  void fixedViewWin();
  /// The window's width has changed: the view scrolls over the new range, and keeps the own character in it.
  void followWindow();
  void showCursor(Vec2 position);

  void sendMove(float seconds, float interval);
  void sendAction(int index);

  RolePlayer* getOwnRole() const { return walkers_.getOwnRole(); }
  /// Everyone shown, the own character included.
  const std::map<uint64_t, RoleBase*>& getPlayers() const { return walkers_.getPlayers(); }
  const std::map<uint64_t, RoleNPC*>& getNPCs() const { return npcs_; }
  Node* getCharacterNode() const { return characters_; }
  /// Where the HUD's buttons stand over the map, in world space, asked for at every frame: no other figure and no
  /// name is drawn under them. `covers` fills the list that it is given, which holds last frame's.
  using Covers = std::function<void(std::vector<Rect>& boxes)>;
  void setCovers(Covers covers) { covers_ = std::move(covers); }

  void onSocketData(CommData* data) override;

 private:
  void onTouchEnded(engine::Touch* touch, engine::Event* event);
  void reachNPC();
  void listen();
  void showChat();
  /// Orders the figures by their height, lifts each name that would cover the name of someone nearer the front, and
  /// hides whoever the HUD's buttons would cover: one walk over the figures once they have taken this frame's steps,
  /// and before anything is drawn, so that a frame of a large crowd reads each of them once and its drawing finds them
  /// as they will stay.
  void spreadNames();
  /// The figure that the child is, if it is one.
  HomeRole* figureOf(Node& child);

  float mapWidth_ = 0;
  float scrollLimit_ = 0;
  MapWalkers walkers_;
  std::map<uint64_t, RoleNPC*> npcs_;
  engine::Parallax* parallax_ = nullptr;
  Node* characters_ = nullptr;
  /// Drawn after all of the figures, in the same space.
  Node* bubbles_ = nullptr;
  Arrival arrivalCallback_;
  int targetNpcId_ = 0;
  Value arrivalValue_;
  Covers covers_;
  /// The kinds of node met among the figures' plane's children, and whether each is a figure: a handful, asked once.
  struct Kind {
    const std::type_info* kind;
    bool figure;
  };
  std::vector<Kind> kinds_;
  /// A figure in sight, how far its name moves sideways to stay in the window, and where its body stands across.
  struct Figure {
    HomeRole* role;
    float shift;
    float left;
    float right;
  };
  // What placing the names works with, kept from frame to frame so that a frame allocates nothing: the figures in the
  // order of the children, where their names stand unlifted (moved into the window), and their ranks, each of which
  // points into both.
  std::vector<Rect> coverBoxes_;
  std::vector<Figure> figures_;
  std::vector<Rect> homes_;
  std::vector<uint64_t> ranks_;
  PlacedNames taken_;
};

}  // namespace velmora
