#include "Classes/view/common/widget/button/HomeBtn.h"

#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/ButtonSound.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr int kTipsZ = 10;
constexpr int kShineZ = 11;
constexpr Vec2 kShinePosition{37, 34};
/// The radius of the circle that the shine's lights go round, as its art draws them.
constexpr float kShineRadius = 44;

}  // namespace

bool HomeBtn::init() {
  if (!Button::init()) return false;
  tips_ = lumo::Image::create("home_ui/red_tips.png");
  tips_->setVisible(false);
  addWidget(tips_, kTipsZ);
  return true;
}

void HomeBtn::setTipsImg(const std::string& picture) { tips_->setSource(picture); }
void HomeBtn::setTipsPos(Vec2 position) { tips_->setPosition(position); }
void HomeBtn::setTipsShow(bool show) { tips_->setVisible(show); }
bool HomeBtn::isTipsShown() const { return tips_->isVisible(); }

bool HomeBtn::isShining() const { return shine_ && shine_->isVisible(); }

Rect HomeBtn::shineReach() {
  return {kShinePosition - Vec2(kShineRadius, kShineRadius), Size(2 * kShineRadius, 2 * kShineRadius)};
}

void HomeBtn::showShine(bool show) {
  if (show == (shine_ && shine_->isVisible())) return;
  if (!shine_) {
    shine_ = Armature::create("ui_effect/homeiconshine/data.xml");
    shine_->setPosition(kShinePosition);
    addWidget(shine_, kShineZ);
  }
  shine_->setVisible(show);
  if (show) {
    shine_->play("Shine");
  } else {
    shine_->stop();
  }
}

void HomeBtn::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  using lumo::Attr;
  static const lumo::AttrTable<HomeBtn> kAttributes{
      {"tips_img", &HomeBtn::setTipsImg},
      {"tips_pos", &HomeBtn::setTipsPos},
      {"tips_show", [](HomeBtn& button, const Attr& attr) { button.setTipsShow(attr.text == "true"); }},
      {"effect_show", [](HomeBtn& button, const Attr& attr) { button.showShine(attr.text == "true"); }},
  };
  Button::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

void HomeBtn::onClick() {
  Button::onClick();
  playButtonSound();
}

}  // namespace velmora
