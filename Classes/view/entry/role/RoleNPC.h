#pragma once

#include <string>
#include <vector>

#include "Classes/view/entry/role/RoleBase.h"

namespace velmora {

class NpcCfg;

/// One of the townspeople, from a row of the NPC table. It strolls about its home point, and says a line when tapped.
class RoleNPC : public RoleBase {
 public:
  struct TalkData {
    std::string text;
    std::string sound;
  };

  /// Starts to load after `loadDelay` seconds. Null when the table has no such row.
  static RoleNPC* create(int npcId, float speed, float loadDelay);

  using RoleBase::init;
  bool init(int npcId, float speed);
  bool load(bool async, float delay);

  /// Starts the strolling, unless the NPC is one that stands still.
  void runLoopAction();
  /// Appends `move`, between facing `target` and standing again.
  void addMoveAction(std::vector<engine::Action*>& steps, Vec2 target, engine::Action* move);
  /// From 0 to `n`, of either sign, both included.
  static int randLength(int n);

  void setTalkList(std::vector<TalkData> lines) { talkList_ = std::move(lines); }
  const std::vector<TalkData>& getTalkList() const { return talkList_; }
  void onClick() override;

 private:
  std::vector<TalkData> talkList_;
  const NpcCfg* row_ = nullptr;
};

}  // namespace velmora
