/*
 * Turns the heroes of a player's summary into avatar icons that take no touches and puts them into
 * a row.
 */
#include "Classes/view/common/widget/icon/FormationRow.h"

#include "Classes/model/vo/role/RoleBaseVO.h"
#include "lumo/widget/BaseBox.h"

namespace velmora {

AvatarIcon* stillHeroIcon(uint32_t heroId, uint32_t quality, uint32_t level, uint32_t stars) {
  AvatarIcon* icon = AvatarIcon::create(IconSize::Medium);
  icon->setTouchEnabled(false);
  icon->setQuality(static_cast<HeroQualityEnum>(quality));
  icon->setCid(heroId);
  icon->setLevel(level);
  icon->setStars(stars);
  return icon;
}

void fillFormationRow(lumo::BaseBox& row, const RoleBaseVO& summary, size_t most) {
  row.removeAllWidget();
  size_t shown = 0;
  for (const RoleBaseHeroVO* hero : summary.getHeroList()) {
    if (shown == most) break;
    // A null entry is skipped before it is counted, so with `most` at 2 a list of A, null, B, C
    // shows A and B.
    if (!hero) continue;
    row.addWidget(stillHeroIcon(hero->getHeroId(), hero->getQuality(), hero->getLevel(), hero->getStar()));
    ++shown;
  }
}

}  // namespace velmora
