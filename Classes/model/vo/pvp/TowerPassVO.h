#pragma once

#include <cstdint>

#include "Classes/model/vo/role/RoleBaseVO.h"
#include "engine/base/Handle.h"

namespace velmora {

/// Who passed a tower floor, with the report of that battle.
class TowerPassVO : public engine::Object {
 public:
  static engine::Handle<TowerPassVO> create() { return engine::makeHandle<TowerPassVO>(); }

  RoleBaseVO* getRole() const { return role_.get(); }
  uint32_t getReportid() const { return reportid_; }
  void setReportid(uint32_t reportid) { reportid_ = reportid; }

 private:
  engine::Handle<RoleBaseVO> role_ = engine::makeHandle<RoleBaseVO>();
  uint32_t reportid_ = 0;
};

}  // namespace velmora
