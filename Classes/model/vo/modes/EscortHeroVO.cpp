/*
 * Copies one hero message into the value object; start_ is filled from the message's star.
 */
#include "Classes/model/vo/modes/EscortHeroVO.h"

#include "escort.pb.h"

namespace velmora {

void EscortHeroVO::parse(const msg::escort::Hero& hero) {
  heroId_ = hero.heroid();
  start_ = hero.star();
  level_ = hero.level();
  quality_ = hero.quality();
  position_ = hero.position();
}

}  // namespace velmora
