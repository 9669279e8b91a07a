/*
 * Puts a caption and its two flowers on a plate. `addPrizeHeading` makes and places such a plate
 * for a reward band, then leaves the decoration to `addPrizeTitle`, which also serves plates that
 * callers make themselves.
 */
#include "Classes/view/common/reward/PrizeTitle.h"

#include "Classes/app/EngineTypes.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr const char* kFlower = "comm/flower_title_01.png";
constexpr const char* kFont = "kangtingliu";
constexpr int kFontSize = 24;
constexpr int kOutline = 2;
constexpr float kHeadingWidth = 360;

}  // namespace

lumo::Label* addPrizeTitle(lumo::Box& plate, const std::string& caption, float inset) {
  lumo::Image* left = lumo::Image::create(kFlower);
  left->setScaleX(-1);  // the one flower, turned to face the caption
  plate.addWidget(left);
  // Both flowers are set from the plate's own ends: on a plate 360 wide, an inset of -80 puts
  // their outer edges 520 apart.
  left->setLeft(inset);
  lumo::Image* right = lumo::Image::create(kFlower);
  plate.addWidget(right);
  right->setRight(inset);
  auto* label = lumo::Label::create(caption, kFont, kFontSize);
  label->setTextColor(Color::kBlack);
  label->enableOutline(Color::kWhite, kOutline);
  plate.addWidget(label);
  label->setPercentX(50);
  return label;
}

PrizeHeading addPrizeHeading(lumo::Box& band, const std::string& caption, float inset, float height) {
  // The band needs its final size by now, as the place is worked out once: a band of 910 by 264
  // puts the plate at 455, 224.
  const engine::Size size = band.getContentSize();
  auto* plate = lumo::Box::create();
  plate->setContentSize({kHeadingWidth, height});
  plate->ignoreAnchorPointForPosition(false);
  plate->setPosition({size.width * 0.5f, size.height - kPrizeHeadingDrop});
  lumo::Label* label = addPrizeTitle(*plate, caption, inset);
  band.addWidget(plate);
  return {plate, label};
}

}  // namespace velmora
