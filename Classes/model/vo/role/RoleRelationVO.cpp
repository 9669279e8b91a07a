/*
 * Parses the part shared with RoleStatusVO first, then adds relation type and gift bits.
 */
#include "Classes/model/vo/role/RoleRelationVO.h"

#include "social.pb.h"

namespace velmora {

void RoleRelationVO::parse(const msg::social::RelationShip& relation) {
  RoleStatusVO::parse(relation.role());
  relationType_ = relation.relation();
  giftStatus_ = relation.status();
}

}  // namespace velmora
