#pragma once

#include <string>

#include "Classes/view/common/ViewPanel.h"

namespace lumo {
class ScaleImage;
}  // namespace lumo

namespace velmora {

/// The one shared toast: a short text that rises into view, stays a moment and fades.
class ToastView : public ViewPanel {
 public:
  /// Replaces the text of a toast that is showing, and starts its time anew.
  static void Toast(const std::string& text, float seconds = 1.0f);

  /// The last toast asked for; the count tells a new one from the last.
  struct Shown {
    unsigned count = 0;
    std::string text;
  };
  static const Shown& lastShown() { return lastShown_; }

  static ToastView* create() { return engine::make<ToastView>(); }
  bool init() override;

  void setContent(const std::string& text);
  /// How long it stays between its entrance and its exit.
  void setDuration(float seconds) { duration_ = seconds; }

 protected:
  void onShowAnimate() override;
  void onShowComplete() override;
  void onHideAnimate() override;
  void onWindowResized(Size before) override;

 private:
  void layOut();
  /// Where it comes to rest: at the message point, or above or below the words of a guide's step and the figures of
  /// the screen that lie there. `risesClear` tells whether its rise to there passes over none of them.
  Vec2 restingPoint(bool* risesClear = nullptr) const;
  /// Moves it to where it rests now, at every frame while it shows.
  void keepClear();

  static Shown lastShown_;
  lumo::ScaleImage* background_ = nullptr;
  lumo::Label* label_ = nullptr;
  float duration_ = 1;
  Vec2 restsAt_;
};

}  // namespace velmora
