#pragma once

#include <cstdint>

#include "Classes/model/vo/role/RoleStatusVO.h"

namespace msg::social {
class RelationShip;
}  // namespace msg::social

namespace velmora {

/// A friend, with today's strength gifts.
class RoleRelationVO : public RoleStatusVO {
 public:
  /// Bits of the gift status.
  static constexpr uint32_t kGiftSent = 1;      ///< the player gave this friend strength
  static constexpr uint32_t kGiftReceived = 2;  ///< the friend gave the player strength
  static constexpr uint32_t kGiftDrawn = 4;     ///< the player has drawn that gift

  void parse(const msg::social::RelationShip& relation);
  bool isGiftSent() const { return (giftStatus_ & kGiftSent) != 0; }
  bool isGiftWaiting() const { return (giftStatus_ & (kGiftReceived | kGiftDrawn)) == kGiftReceived; }

  /// 0 none, 1 blocked, 2 friend.
  uint32_t getRelationType() const { return relationType_; }
  uint32_t getGiftStatus() const { return giftStatus_; }
  void setGiftStatus(uint32_t giftStatus) { giftStatus_ = giftStatus; }

 private:
  uint32_t relationType_ = 0;
  uint32_t giftStatus_ = 0;
};

}  // namespace velmora
