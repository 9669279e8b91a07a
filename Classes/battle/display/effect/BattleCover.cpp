/*
 * Sizes the pictures that must still cover the window while the screen shakes, by adding the
 * shake's reach at both ends of each axis.
 */
#include "Classes/battle/display/effect/BattleCover.h"

#include "Classes/view/common/screen/ShownCover.h"

namespace velmora {

Size battleCoverSize() {
  const Size shown = shownRect().size;
  return {shown.width + 2 * kShakeReach, shown.height + 2 * kShakeReach};
}

Vec2 battleCoverScale(Size picture) {
  const Size cover = battleCoverSize();
  // An axis without extent gets scale 1, which avoids a division by zero.
  return {picture.width > 0 ? cover.width / picture.width : 1, picture.height > 0 ? cover.height / picture.height : 1};
}

}  // namespace velmora
