#pragma once

#include <cstdint>
#include <map>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"

namespace msg::battle {
class MessageBattleResultResponse;
}  // namespace msg::battle

namespace velmora {

/// The outcome of the last battle as the server confirmed it, with the rewards summed by kind.
class BattleInfo : public FeatureModel<BattleInfo> {
 public:
  struct Result {
    uint32_t result = 0;  ///< the protocol's: 0 draw, 1 win, 2 loss, 3 escape
    uint32_t grade = 0;
    uint32_t gameCoin = 0;
    uint32_t exp = 0;
    uint32_t heroExp = 0;
    std::map<uint32_t, uint32_t> items;            ///< config id to count
    std::map<uint32_t, uint32_t> otherProperties;  ///< property to count
  };

  void proProtocolBattleResult(const msg::battle::MessageBattleResultResponse& reply);

  const Result& getBattleResult() const { return battleResult_; }

 private:
  Result battleResult_;
};

inline BattleInfo& lastBattle() { return *DataMgr::getInstance()->getBattleInfo(); }

}  // namespace velmora
