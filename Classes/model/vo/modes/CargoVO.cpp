/*
 * Copies one cargo message of the escort protocol into the value object, field by field, and has
 * parseAll() build the heroes of its formation.
 */
#include "Classes/model/vo/modes/CargoVO.h"

#include "Classes/model/vo/VOLists.h"
#include "escort.pb.h"

namespace velmora {

void CargoVO::parse(const msg::escort::Cargo& cargo) {
  id_ = cargo.id();
  ownerLevel_ = cargo.ownerlevel();
  bufferLevel_ = cargo.bufflevel();
  quality_ = cargo.quality();
  escortTime_ = cargo.escorttime();
  refreshTime_ = cargo.refreshtime();
  robbedTimes_ = cargo.robbedtimes();
  escortId_ = cargo.escortid();
  name_ = cargo.name();
  level_ = cargo.level();
  leader_ = cargo.leader();
  battlePoint_ = cargo.battlepoint();
  // Replaces the former list, so a second parse does not pile up heroes.
  formation_ = parseAll<EscortHeroVO>(cargo.formation());
}

}  // namespace velmora
