/*
 * Tracks progress along the soul chain from one number, the id of the last activated soul. Both
 * replies lead to advanceTo, which stores that id and rebuilds what depends on it. The steps there
 * must keep their order: the table's last section bounds the choice of the next soul, whose id
 * then feeds the added attribute and canActivited.
 */
#include "Classes/model/dataInfo/hero/SoulInfo.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/GrowthRules.h"
#include "Classes/model/rules/HeroRules.h"
#include "engine/base/Log.h"
#include "role.pb.h"

namespace velmora {

bool SoulInfo::init() {
  status_ = 0;
  return true;
}

void SoulInfo::processMsg(const msg::role::MessageGetSoulInfoResponse& reply) { advanceTo(reply.soul()); }

void SoulInfo::processMsg(const msg::role::MessageActivateSoulResponse& reply) { advanceTo(reply.soul()); }

void SoulInfo::advanceTo(uint32_t soulId) {
  status_ = 1;
  soulId_ = soulId;
  getMaxInfo();
  getSelectedId();
  calTotalAttr();
  calAddAttr();
}

void SoulInfo::getMaxInfo() {
  const rules::SoulPlace last = rules::lastSoulPlace();
  maxSection_ = last.section;
  maxPlace_ = last.place;
}

void SoulInfo::getSelectedId() {
  const auto next = rules::soulPlaceAfter(soulId_);
  // Without a successor the earlier selection stays untouched.
  if (!next) return;

  // A section past the last one marks a finished chain: with maxSection_ 10, a next section of 11
  // selects section 10, place 0 and id 0.
  const bool allActive = next->section > maxSection_;
  const SoulCfg* soul = allActive ? nullptr : getSoulByPars(next->section, next->place);
  selectSoul_ = allActive ? maxSection_ : next->section;
  selectPlace_ = allActive ? 0 : next->place;
  selectId_ = soul ? soul->getId() : 0;
}

const SoulCfg* SoulInfo::getSoulByPars(int section, int place) const {
  const SoulCfg* soul = rules::soulAt({section, place});
  if (!soul) engine::logError("Can't find sectionID:%d and placeID %d", section, place);
  return soul;
}

void SoulInfo::calTotalAttr() { attributeTotal_ = rules::soulBonus(soulId_); }

void SoulInfo::calAddAttr() {
  // Clearing first leaves the value empty when no soul is next.
  attributeAdd_.clearValue();
  if (const SoulCfg* soul = nextSoul()) attributeAdd_.addEntry(soul->getAttribute());
}

bool SoulInfo::canActivited() const {
  const SoulCfg* soul = nextSoul();
  // The null test must come first, as getMaterial is read last.
  return soul && features().getViewFuncIsOpen(ViewFunc::Soul) &&
         std::cmp_greater_equal(player().getLevelStars(), soul->getMaterial());
}

const SoulCfg* SoulInfo::nextSoul() const { return selectId_ > 0 ? cfgRow<SoulCfg>(selectId_) : nullptr; }

}  // namespace velmora
