#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "engine/base/Geometry.h"

namespace msg::scene {
class MessageEnterScene;
class MessageMoveInScene;
class MessageUnitEnter;
class MessageUnitLeave;
class MessageUnitList;
class SceneUnit;
}  // namespace msg::scene

namespace velmora {

/// The shared scene that the player stands in: its map, the other players and everyone's latest move.
class SceneInfo : public FeatureModel<SceneInfo> {
 public:
  struct MoveData {
    int moveType = 0;
    int direction = -1;  ///< an index into the role's movements; -1 is a plain walk
    uint64_t roleId = 0;
    engine::Vec2 position;
  };

  struct PlayerData {
    uint32_t race = 0;  ///< the hero whose looks the player has
    uint32_t dress = 0;
    uint64_t roleId = 0;
    std::string name;
    engine::Vec2 position;
  };

  bool init();

  void sync(const msg::scene::MessageEnterScene& notice);
  void sync(const msg::scene::MessageMoveInScene& notice);
  void sync(const msg::scene::MessageUnitList& notice);
  void sync(const msg::scene::MessageUnitEnter& notice);
  void sync(const msg::scene::MessageUnitLeave& notice);
  /// Overwrites the fields that the message carries.
  static void parse(MoveData& move, const msg::scene::MessageMoveInScene& notice);
  static void parse(PlayerData& data, const msg::scene::SceneUnit& unit);

  const MoveData* getMoveData(uint64_t roleId) const;
  const PlayerData* getPlayerData(uint64_t roleId) const;

  const std::map<uint64_t, PlayerData>& getPlayerList() const { return playerList_; }
  uint32_t getSceneId() const { return sceneId_; }
  const engine::Vec2& getRolePos() const { return rolePos_; }
  void setRolePos(const engine::Vec2& rolePos) { rolePos_ = rolePos; }
  /// The scene table's key.
  uint32_t getSceneResId() const { return sceneResId_; }
  uint32_t getPrevSceneResId() const { return prevSceneResId_; }
  /// Whom the last message of each kind concerned.
  uint64_t getLatestMoveId() const { return latestMoveId_; }
  uint64_t getLatestEnterId() const { return latestEnterId_; }
  uint64_t getLatestLeaveId() const { return latestLeaveId_; }

 private:
  std::map<uint64_t, MoveData> moves_;
  std::map<uint64_t, PlayerData> playerList_;
  uint32_t sceneId_ = 0;
  engine::Vec2 rolePos_;
  uint32_t sceneResId_ = 0;
  uint32_t prevSceneResId_ = 0;
  uint64_t latestMoveId_ = 0;
  uint64_t latestEnterId_ = 0;
  uint64_t latestLeaveId_ = 0;
};

inline SceneInfo& sharedScene() { return *DataMgr::getInstance()->getSceneInfo(); }

}  // namespace velmora
