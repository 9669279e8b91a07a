#pragma once

#include "Classes/view/common/DataProtocol.h"
#include "lumo/widget/Widget.h"

namespace velmora {

class RollingText;

/// The announcement strip of the town: the server's bulletins pass through it one after another, right to left, and it
/// hides when there are none left. A new bulletin brings it back.
class Bulletin : public Replying<lumo::Widget> {
 public:
  static Bulletin* create() { return engine::make<Bulletin>(); }
  bool init() override;

  /// Shows the next bulletin, unless one is passing.
  void play();
  /// The end of a pass.
  void playEx();
  bool isPlaying() const { return playing_; }

 private:
  bool playing_ = false;
  RollingText* rollingText_ = nullptr;
};

}  // namespace velmora
