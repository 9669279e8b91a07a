/*
 * Declares the store of pool states, which the replies fill and the screens read by id or as a
 * whole map.
 */
#pragma once

#include <cstdint>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/shop/GachaInfoVO.h"
#include "Classes/model/vo/shop/GachaResultVO.h"
#include "engine/base/Containers.h"

namespace msg::role {
class MessageRoleGachaInfoResponse;
class MessageRoleGachaResponse;
}  // namespace msg::role

namespace velmora {

/// The free draws of every gacha pool.
class GachaInfo : public FeatureModel<GachaInfo> {
 public:
  void processMsg(const msg::role::MessageRoleGachaInfoResponse& reply);
  // Updates the stored pool, but hands the result to the caller and keeps no copy of it here.
  engine::Handle<GachaResultVO> processMsg(const msg::role::MessageRoleGachaResponse& reply);
  void onCrossDay();

  // Looks a pool up without adding it, unlike poolOf. Fetch it again after a list reply, which
  // rebuilds the map.
  GachaInfoVO* getGachaInfoByID(uint32_t poolId) const { return pools_.at(poolId); }
  /// Empty until the first reply.
  const engine::Map<uint32_t, GachaInfoVO>& getPools() const { return pools_; }
  bool empty() const { return pools_.empty(); }

 private:
  GachaInfoVO& poolOf(uint32_t poolId);

  engine::Map<uint32_t, GachaInfoVO> pools_;
};

inline GachaInfo& gacha() { return *DataMgr::getInstance()->getGachaInfo(); }

}  // namespace velmora
