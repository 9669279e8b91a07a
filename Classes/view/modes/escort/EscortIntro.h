#pragma once

#include <functional>

#include "Classes/app/EngineTypes.h"
#include "Classes/view/common/WindowFit.h"
#include "engine/scene/Node.h"

namespace velmora {

/// The story that opens the escort the first time: a title line, then a text that sails away on a plane tilted into
/// the distance while its own sound plays, then the sky pans down to the sea. Nothing beneath it takes touches while
/// it runs, and it cannot be skipped.
class EscortIntro : public Node, public FollowsWindow {
 public:
  static EscortIntro* create() { return engine::make<EscortIntro>(); }
  bool init() override;

  /// Runs once the intro is over.
  void setCallfunc(std::function<void()> finished) { finished_ = std::move(finished); }
  /// Call once the intro is on the stage.
  void play();
  /// Stands in a resized window as one begun in it would, at the same moment.
  void followWindow() override;

 private:
  void startSound();
  void finish();

  Node* background_ = nullptr;
  Node* tilt_ = nullptr;
  Node* crawl_ = nullptr;
  Node* title_ = nullptr;
  std::function<void()> finished_;
  bool panned_ = false;  ///< the sea is in view
};

}  // namespace velmora
