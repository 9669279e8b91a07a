#pragma once

#include <functional>

#include "Classes/app/EngineTypes.h"
#include "Classes/model/vo/shop/GachaResultVO.h"
#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/shop/gacha/GachaCommon.h"
#include "lumo/core/Forward.h"
#include "lumo/widget/Widget.h"

namespace velmora {

/// The draw screen of the gacha panel. The player draws by dragging the cards upwards and letting go; the screen then
/// sends the request and hands its result to a display.
class GachacDetail : public Replying<lumo::Widget> {
 public:
  /// How far the finger must have risen when it lets go.
  static constexpr float kDrawLift = 150;

  static GachacDetail* create() { return engine::make<GachacDetail>(); }
  bool init() override;

  void load(uint32_t gachaId, DrawMethod method);
  /// Runs when the player has closed a result, to bring the pools back.
  void setCallFunc(std::function<void()> onFinished) { onFinished_ = std::move(onFinished); }
  /// Gives up a draw that has not been asked for yet. False when it is too late: a result is about to show.
  bool abandon();

  void onEnter() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  Armature* addArmature();
  void addForecast();
  void showForecast();
  void getGachaInfo();
  void palyStandbyEffect();

  bool isTouchIn(const engine::Touch& touch) const;
  void getGacha();

  void showResult(const GachaResultVO& reply);
  void playShowResult();
  template <class Display>
  void present(Display* display, bool atOnce);
  void hideCallFunc();

  uint32_t gachaId_ = 0;
  DrawMethod method_ = DrawMethod::Pay;
  bool tenfold_ = false;
  Handle<GachaResultVO> result_;
  std::function<void()> onFinished_;

  Armature* standby_ = nullptr;
  Armature* hint_ = nullptr;
  Armature* drag_ = nullptr;  ///< scrubbed by the finger
  Armature* fly_ = nullptr;
  lumo::Label* countLabel_ = nullptr;
  lumo::Label* predictionLabel_ = nullptr;

  float touchStartY_ = 0;
  bool armed_ = false;
  bool touchAllowed_ = true;
};

}  // namespace velmora
