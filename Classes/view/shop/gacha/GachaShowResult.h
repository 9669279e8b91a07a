#pragma once

#include "Classes/model/vo/shop/GachaResultVO.h"
#include "Classes/view/shop/gacha/GachaOverlay.h"

namespace velmora {

/// Reveals the prizes of a draw: a lone item in the middle, anything else one by one in two rows, where each hero stops
/// the sequence until the player has seen its own reveal.
class GachaShowResult : public GachaOverlay {
 public:
  enum class NumType { One = 0, Ten = 1 };

  static GachaShowResult* create(NumType type, GachaResultVO* result) {
    return engine::make<GachaShowResult>(type, result);
  }
  using GachaOverlay::init;
  bool init(NumType type, GachaResultVO* result);

  void playShowAnim();
  void playHideAnim();

  /// The movement that glows around an item; empty for those too common to have one.
  static std::string getGlowName(uint32_t itemId);

 private:
  void onShowAnimComplete();
  void showOne(const GachaResource& prize);
  void showTen();
  void createItem(size_t index, const GachaResource& prize);
  void playShowHero(uint32_t heroId, uint32_t chipNum);
  void openHeroReveal(uint32_t heroId, uint32_t chipNum);
  void resumeEffect();
  void playShowBottom();

  NumType type_ = NumType::One;
  Handle<GachaResultVO> result_;
  lumo::Widget* list_ = nullptr;
};

}  // namespace velmora
