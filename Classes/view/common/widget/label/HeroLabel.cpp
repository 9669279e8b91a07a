/*
 * Shows a hero's name from the config table through setRes and, for a particular hero, adds the
 * step and colour of the quality that hero has.
 */
#include "Classes/view/common/widget/label/HeroLabel.h"

#include "Classes/base/util/Numbers.h"
#include "Classes/model/vo/hero/HeroVO.h"
#include "Classes/view/common/QualityColors.h"

namespace velmora {

HeroLabel* HeroLabel::create(uint32_t cid) {
  HeroLabel* label = create();
  if (label) label->setCid(cid);
  return label;
}

HeroLabel* HeroLabel::create(const HeroVO* hero) {
  HeroLabel* label = create();
  if (label) label->setData(hero);
  return label;
}

void HeroLabel::setData(const HeroVO* hero) {
  if (!hero) return;
  setCid(hero->getHeroId());
  // setCid has just put the bare name back, so a repeated call does not pile up suffixes: "Aren"
  // becomes "Aren+2" each time.
  setString(getString() + getNameWithHeroQuality(hero->getQuality()));
  setTextColor(getColorWithHeroQuality(hero->getQuality()));
}

void HeroLabel::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  static const lumo::AttrTable<HeroLabel> kAttributes{
      {"cid",
       [](HeroLabel& label, const lumo::Attr& attr) { label.setCid(rules::truncate<uint32_t>(attr.as<float>())); }},
  };
  Label::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace velmora
