#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/view/common/Layout.h"

namespace velmora {

/// One quest on the task screen: its name, description, progress and rewards, with a button that claims the reward of
/// a complete quest, one that leads to where an unfinished one is done, and a mark for a daily quest handed in.
class TaskItem : public ViewCell {
 public:
  enum class Type : int { Daily = 1, Achievement = 2, HandedIn = 3 };
  using JumpCallback = std::function<void(engine::Node* button)>;

  static TaskItem* create(uint32_t questId, Type type) { return engine::make<TaskItem>(questId, type); }
  using ViewCell::init;
  bool init(uint32_t questId, Type type);

  /// Shows a quest; every state widget is set, as rows are reused.
  void updateInfo(uint32_t questId, Type type);
  /// Called after a jump, with the jump button.
  void setCallback(JumpCallback callback) { callback_ = std::move(callback); }
  uint32_t getQuestId() const { return questId_; }

  /// A pressed row keeps its size.
  void onFocus() override {}
  void onBlur() override {}

  static std::string intToString(int value) { return std::to_string(value); }

 private:
  void claim();
  void gotoFunc(lumo::Widget* button, lumo::TouchType type);
  void showRewards(const std::string& rewards);

  uint32_t questId_ = 0;
  JumpCallback callback_;
};

}  // namespace velmora
