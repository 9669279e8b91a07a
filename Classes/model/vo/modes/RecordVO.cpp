/*
 * Copies one robbery record of the escort protocol into the value object and has parseAll() build
 * the heroes of its formation.
 */
#include "Classes/model/vo/modes/RecordVO.h"

#include "Classes/model/vo/VOLists.h"
#include "escort.pb.h"

namespace velmora {

void RecordVO::parse(const msg::escort::MessageGetRobRecordResponse_Record& record) {
  quality_ = record.quality();
  ownerLevel_ = record.ownerlevel();
  id_ = record.id();
  name_ = record.name();
  level_ = record.level();
  leader_ = record.leader();
  robTimes_ = record.robtimes();
  times_ = record.times();
  result_ = record.result();
  status_ = record.status();
  // Assigned as a whole, so heroes from an earlier parse do not remain.
  formation_ = parseAll<EscortHeroVO>(record.formation());
}

}  // namespace velmora
