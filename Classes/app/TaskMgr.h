#pragma once

#include <cstdint>
#include <vector>

#include "Classes/base/ViewFunc.h"
#include "Classes/base/util/Singleton.h"

namespace engine {
class Value;
}

namespace velmora {

class TaskCfg;

/// Leads the player to a feature or through a task: walk to its NPC, play its dialogue, open its feature.
class TaskMgr : public Singleton<TaskMgr> {
 public:
  bool init() { return true; }

  /// Opens the feature's screen, or says in a toast that it is closed. For the two story features, `params` may be
  /// {feature, level id} to open that level.
  void jumpOperation(ViewFunc feature, const std::vector<int>* params = nullptr);
  /// Jumps by a list of the form {feature} or {feature, parameter}.
  void gotoInterface(const std::vector<int>& params);
  /// Carries out a row of the task table.
  void gotoFunc(uint32_t taskId);

  void gotoNpcCallBack(uint32_t npcId, const engine::Value& argument);
  /// The player has walked up to an NPC by his own touch: tells the server of the talk and, when an open quest asks
  /// for this talk, plays that quest's dialogue. False when no quest waits for it.
  bool talkTo(uint32_t npcId);
  void gotoStoryCallBack(int taskId);
  /// Jumps to the feature of the current task.
  void dialogueCallBack(int = 0);

  /// Opens the coin exchange and has it load its figures, whether or not the feature is open.
  static void showExchangePanel();
  /// Opens the heroes' list at the player's own heroes.
  static void showOwnHeroes();

 private:
  friend Singleton;
  TaskMgr() = default;

  const TaskCfg* selectTask(uint32_t taskId);
  void talkOrJump(const TaskCfg& task);

  uint32_t currentTaskId_ = 0;  // not the row: the tables are reloaded after a logout
};

}  // namespace velmora
