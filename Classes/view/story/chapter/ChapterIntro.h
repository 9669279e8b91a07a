#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine
namespace lumo {
class Image;
}

namespace velmora {

/// A chapter's title zooming in over a black screen. It is recorded as a dialogue under the chapter's id, and so plays
/// once for each account.
class ChapterIntro : public engine::Layer {
 public:
  /// Null when it has been seen.
  static ChapterIntro* create(uint32_t chapterId) { return engine::make<ChapterIntro>(chapterId); }

  using Layer::init;
  bool init(uint32_t chapterId);
  /// `finish` is called once: after a while, or at a tap once the title has settled.
  void play(std::function<void()> finish);

 private:
  bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }
  void onTouchEnded(engine::Touch*, engine::Event*);
  void end();

  uint32_t chapterId_ = 0;
  lumo::Image* title_ = nullptr;
  std::function<void()> finish_;
  bool tapEnabled_ = false;
};

}  // namespace velmora
