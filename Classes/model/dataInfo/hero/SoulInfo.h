#pragma once

#include <cstdint>

#include "Classes/config/TableList.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/AttributeVO.h"

namespace msg::role {
class MessageActivateSoulResponse;
class MessageGetSoulInfoResponse;
}  // namespace msg::role

namespace velmora {

/// The chain of souls, activated one after another; each adds an attribute to every hero in the formation.
class SoulInfo : public FeatureModel<SoulInfo> {
 public:
  bool init();

  void processMsg(const msg::role::MessageGetSoulInfoResponse& reply);
  void processMsg(const msg::role::MessageActivateSoulResponse& reply);

  /// Whether the next soul may be activated now.
  bool canActivited() const;
  const SoulCfg* getSoulByPars(int section, int place) const;

  /// Reads the highest section and place from the table.
  void getMaxInfo();
  /// Works out the next soul.
  void getSelectedId();
  void calTotalAttr();
  void calAddAttr();

  int getMaxSection() const { return maxSection_; }
  int getMaxPlace() const { return maxPlace_; }
  /// 0 until a reply has arrived, then 1.
  int getStatus() const { return status_; }
  /// The last soul activated; 0 for none.
  uint32_t getSoulID() const { return soulId_; }
  /// The next soul's place; 0 when all are active.
  int getSelectPlace() const { return selectPlace_; }
  /// The next soul's section; the last one when all are active.
  int getSelectSoul() const { return selectSoul_; }
  /// The next soul's id; 0 when all are active.
  int getSelectID() const { return selectId_; }
  const AttributeVO& getAttributeTotal() const { return attributeTotal_; }
  void setAttributeTotal(const AttributeVO& total) { attributeTotal_ = total; }
  /// What the next soul adds.
  const AttributeVO& getAttributeAdd() const { return attributeAdd_; }
  void setAttributeAdd(const AttributeVO& attributeAdd) { attributeAdd_ = attributeAdd; }

 private:
  void advanceTo(uint32_t soulId);
  const SoulCfg* nextSoul() const;
  int maxSection_ = 1;
  int maxPlace_ = 1;
  int status_ = 0;
  uint32_t soulId_ = 0;
  int selectPlace_ = 0;
  int selectSoul_ = 0;
  int selectId_ = 0;
  AttributeVO attributeTotal_;
  AttributeVO attributeAdd_;
};

inline SoulInfo& souls() { return *DataMgr::getInstance()->getSoulInfo(); }

}  // namespace velmora
