/*
 * Fills the summary and its heroes from protobuf messages, with the hero group handed to parseAll
 * as a whole.
 */
#include "Classes/model/vo/role/RoleBaseVO.h"

#include "Classes/model/vo/VOLists.h"
#include "base.pb.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {

void RoleBaseHeroVO::parse(const msg::RoleBaseInfo_HeroInfo& hero) {
  heroId_ = hero.heroid();
  level_ = hero.level();
  star_ = hero.star();
  quality_ = hero.quality();
  battlePoint_ = hero.battlepoint();
  position_ = hero.position();
}

void RoleBaseVO::parse(const msg::RoleBaseInfo& info) {
  roleId_ = info.roleid();
  level_ = info.level();
  vipLevel_ = info.viplevel();
  leader_ = info.leader();
  roleName_ = info.rolename();
  battlePoint_ = info.battlepoint();
  heroList_ = parseAll<RoleBaseHeroVO>(info.herogroup());
  // Read from the clock while parsing, not from the message, so parsing one message again later
  // renews it.
  timestamp_ = lumo::TimeUtil::getTimestamp();
}

}  // namespace velmora
