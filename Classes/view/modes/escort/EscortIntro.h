#pragma once

#include <functional>

#include "Classes/app/EngineTypes.h"
#include "engine/scene/Node.h"

namespace velmora {

/// The story that opens the escort the first time: a title line, then a text that sails away on a plane tilted into
/// the distance while its own sound plays, then the sky pans down to the sea. Nothing beneath it takes touches while
/// it runs, and it cannot be skipped.
class EscortIntro : public Node {
 public:
  static EscortIntro* create() { return engine::make<EscortIntro>(); }
  bool init() override;

  /// Runs once the intro is over.
  void setCallfunc(std::function<void()> finished) { finished_ = std::move(finished); }
  /// Call once the intro is on the stage.
  void play();

 private:
  void startSound();
  void finish();

  Node* background_ = nullptr;
  Node* tilt_ = nullptr;
  Node* crawl_ = nullptr;
  Node* title_ = nullptr;
  std::function<void()> finished_;
};

}  // namespace velmora
