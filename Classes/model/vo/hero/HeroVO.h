#pragma once

#include <cstdint>

#include "Classes/config/TableList.h"
#include "Classes/model/vo/AttributeVO.h"
#include "Classes/model/vo/hero/HeroQualityEnum.h"
#include "Classes/model/vo/hero/SkillVO.h"
#include "engine/base/Containers.h"

namespace velmora {

enum class HeroStateEnum : uint32_t { Fired = 0, Hired = 1, Fighting = 2 };

/// A hero that the player owns, or a detached preview of one.
class HeroVO : public engine::Object {
 public:
  /// The role table's row, or null.
  const RoleCfg* getCfg() const;
  SkillVO* findSkillByID(uint32_t skillId) const;

  uint32_t getHeroId() const { return heroId_; }
  void setHeroId(uint32_t heroId) { heroId_ = heroId; }
  HeroStateEnum getState() const { return state_; }
  void setState(HeroStateEnum state) { state_ = state; }
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  uint64_t getExp() const { return exp_; }
  void setExp(uint64_t exp) { exp_ = exp; }
  /// Experience gained inside the current level.
  uint64_t getCurLvExp() const { return curLvExp_; }
  void setCurLvExp(uint64_t curLvExp) { curLvExp_ = curLvExp; }
  /// Experience that the current level spans.
  uint64_t getCurLvTotalExp() const { return curLvTotalExp_; }
  void setCurLvTotalExp(uint64_t exp) { curLvTotalExp_ = exp; }
  uint32_t getStars() const { return stars_; }
  void setStars(uint32_t stars) { stars_ = stars; }
  uint32_t getGrade() const { return grade_; }
  void setGrade(uint32_t grade) { grade_ = grade; }
  HeroQualityEnum getQuality() const { return quality_; }
  void setQuality(HeroQualityEnum quality) { quality_ = quality; }
  uint32_t getPower() const { return power_; }
  void setPower(uint32_t power) { power_ = power; }

  AttributeVO totalAttribute;  ///< with every bonus, settled and clamped
  AttributeVO baseAttribute;   ///< from the table, stars, level and quality alone
  engine::Vector<SkillVO> skillList;

 private:
  uint32_t heroId_ = 0;
  HeroStateEnum state_ = HeroStateEnum::Fired;
  uint32_t level_ = 0;
  uint64_t exp_ = 0;
  uint64_t curLvExp_ = 0;
  uint64_t curLvTotalExp_ = 0;
  uint32_t stars_ = 0;
  uint32_t grade_ = 0;
  HeroQualityEnum quality_ = HeroQualityEnum::None;
  uint32_t power_ = 0;
};

}  // namespace velmora
