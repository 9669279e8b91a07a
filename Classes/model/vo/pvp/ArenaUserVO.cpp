/*
 * Copies an arena opponent from the protocol message; ArenaUserVO::parse() fills the player's
 * fields and has parseAll() build an ArenaHeroVO for the heroes of the formation.
 */
#include "Classes/model/vo/pvp/ArenaUserVO.h"

#include "Classes/model/vo/VOLists.h"
#include "arena.pb.h"

namespace velmora {

void ArenaHeroVO::parse(const msg::arena::MessageGetArenaInfoResponse_Hero& hero) {
  // The message has one hero id and both fields take it: for 12, getHeroId() and getCfgId() both
  // return 12.
  heroId_ = cfgId_ = hero.heroid();
  star_ = hero.star();
  level_ = hero.level();
  quality_ = hero.quality();
  position_ = hero.position();
}

void ArenaUserVO::parse(const msg::arena::MessageGetArenaInfoResponse_Opponent& opponent) {
  roleId_ = opponent.roleid();
  roleName_ = opponent.rolename();
  level_ = opponent.level();
  battlePoint_ = opponent.battlepoint();
  rank_ = opponent.rank();
  topRank_ = opponent.toprank();
  winCount_ = opponent.wincount();
  leaderId_ = opponent.leader();
  formation_ = parseAll<ArenaHeroVO>(opponent.formation());
}

}  // namespace velmora
