#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lumo/node/LuNode.h"

namespace velmora {

/// The screen that covers a battle while its armature files load: a random picture, a tip for the player's level, a
/// percentage and a bar with a spark on its edge. Leaving it early abandons the load.
class BattleLoading : public lumo::LuNode {
 public:
  static BattleLoading* create() { return engine::make<BattleLoading>(); }

  bool init() override;
  /// Loads the files on one worker thread.
  void load(const std::vector<std::string>& files);
  /// Called on every report of complete loading.
  void setCallfunc(const std::function<void()>& callback) { callback_ = callback; }

  void handlerLoadProgress(float fraction);
  void updateProgress(float fraction);
  /// Shows the next tip.
  void handlerTips(float = 0);

  void onExit() override;

  float getProgress() const { return progress_; }

 private:
  std::function<void()> callback_;
  std::vector<std::string> tips_;
  int tipIndex_ = 0;
  std::vector<std::string> files_;
  float progress_ = 0;
};

}  // namespace velmora
