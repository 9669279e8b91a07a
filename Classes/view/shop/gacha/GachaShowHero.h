#pragma once

#include "Classes/view/shop/gacha/GachaOverlay.h"

namespace velmora {

/// Presents one hero that the player has won: its figure on a glowing stage, its name, and its stars one by one.
///
///     auto* reveal = GachaShowHero::create(GachaShowHero::NumType::RevealOnly, 0, heroId, 0);
///     reveal->ignoreAnchorPointForPosition(true);
///     addChild(reveal);
///     reveal->playShowAnim();
class GachaShowHero : public GachaOverlay {
 public:
  /// After a single draw it also offers the next one.
  enum class NumType { SingleDraw = 0, RevealOnly = 1 };

  /// `chipNum` counts the fragments that were given in place of a hero already owned. Null for an unknown hero.
  static GachaShowHero* create(NumType type, uint32_t gachaId, uint32_t heroId, uint32_t chipNum) {
    return engine::make<GachaShowHero>(type, gachaId, heroId, chipNum);
  }
  using GachaOverlay::init;
  bool init(NumType type, uint32_t gachaId, uint32_t heroId, uint32_t chipNum);

  /// Nothing shows before this.
  void playShowAnim();
  void playHideAnim();

  void onExit() override;

 private:
  void showHero(uint32_t heroId);
  void dropHeader();
  void playStarts();
  void addStarts(int index, int total);
  void createStarts(Vec2 position);
  void playShowBottom();
  void confirm();
  void askForAnother();

  int stars_ = 0;
};

}  // namespace velmora
