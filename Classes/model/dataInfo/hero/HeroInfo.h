#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/rules/HeroRules.h"
#include "Classes/model/vo/AttributeVO.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/hero/HeroQualityEnum.h"
#include "Classes/model/vo/hero/HeroVO.h"
#include "Classes/model/vo/hero/SkillVO.h"
#include "engine/base/Containers.h"
#include "engine/base/Value.h"

namespace msg::hero {
class HeroInfo;
class MessageChangeStateResponse;
class MessageCompoundHeroResponse;
class MessageHeroEvolveResponse;
class MessageHeroListResponse;
class MessageHeroUpgradeResponse;
class MessageNewHeroNotify;
class MessageNewSkillNotify;
class MessageSetFormationResponse;
class MessageSetLeaderResponse;
class MessageSkillUpLevelResponse;
}  // namespace msg::hero

namespace velmora {

/// The player's heroes and formation, their attributes and power, and the checks before a hero may grow.
class HeroInfo : public FeatureModel<HeroInfo> {
 public:
  /// The level that an amount of experience would give a hero.
  struct LevelPreview {
    uint32_t level = 0;
    uint32_t percent = 0;
    bool capped = false;  ///< more experience would be wasted
  };

  // Roster and formation.

  void processHeroList(const msg::hero::MessageHeroListResponse& reply);
  void processHeroCompound(const msg::hero::MessageCompoundHeroResponse& reply);
  void processChangeState(const msg::hero::MessageChangeStateResponse& reply);
  void processSetLeader(const msg::hero::MessageSetLeaderResponse& reply);
  void processSetFormation(const msg::hero::MessageSetFormationResponse& reply);
  void processHeroEvolve(const msg::hero::MessageHeroEvolveResponse& reply);
  void processHeroUpgrade(const msg::hero::MessageHeroUpgradeResponse& reply);
  /// Returns the id of the first new hero, or the null value when all came as fragments.
  engine::Value processNewHero(const msg::hero::MessageNewHeroNotify& notice);
  /// The screens hear the decoded messages themselves.
  void processSkillUpLevel(const msg::hero::MessageSkillUpLevelResponse& reply);
  void processNewSkill(const msg::hero::MessageNewSkillNotify& notice);
  /// Sets a hero's experience and recomputes the hero.
  void changeHeroExpOutSide(uint32_t heroId, uint64_t exp);

  HeroVO* findHeroByID(uint32_t heroId) const { return findIn(heroList_, heroId, &HeroVO::getHeroId); }
  /// For each of the prizes, the fragments given in its place when it is a hero already owned, else 0: a hero owned
  /// before the grant, or one that an earlier prize of the same grant brought. Asked when the reply is handled, before
  /// the notice of the new heroes that follows it adds them to the company.
  std::vector<uint32_t> fragmentsInPlaceOf(const std::vector<PrizeRes>& prizes) const;
  bool isInTeam(uint32_t heroId) const { return inTeamPos(heroId) >= 0; }
  /// The hero's index in the formation, or -1.
  int inTeamPos(uint32_t heroId) const;
  /// (index, hero id) of every filled place.
  std::vector<std::pair<uint32_t, uint32_t>> getBattleHeroList() const;
  void initFormation(std::vector<uint32_t> heroIds) { formation_ = std::move(heroIds); }

  static rules::HeroLevel calLevel(uint64_t exp) { return rules::heroLevelAt(exp); }
  static void initHeroBaseInfo(HeroVO& hero, const msg::hero::HeroInfo& record);
  static void updateSkill(HeroVO& hero, uint32_t skillId, uint32_t level);
  /// Sets the experience and the level, and recomputes nothing.
  static void changeHeroExp(HeroVO& hero, uint64_t exp);
  void changeHeroExp(uint32_t heroId, uint64_t exp);
  static void pushNewHeroToNotify(uint32_t heroId, bool asFragments);
  /// Restores hero order: the formation first, then by level, quality, stars and id.
  void sortHeros();
  /// Fills the sorted hero list in the order of the given rows.
  void sortHerosList(const std::vector<const RoleCfg*>& rows);
  void updateForceList();

  const engine::Vector<HeroVO>& getHeroList() const { return heroList_; }
  const engine::Vector<HeroVO>& getSortedHeroList() const { return sortedHeroList_; }
  /// The hero id of each place, 0 for an empty one: six battle places, then the substitutes.
  const std::vector<uint32_t>& getFormation() const { return formation_; }
  const std::map<int, std::string>& getForceNames() const { return forceNames_; }
  /// The entries of the force menu, ascending, 0 first.
  const std::vector<int>& getForceIds() const { return forceIds_; }

  // Attributes and power.

  /// Recomputes a hero's two attribute blocks.
  void updateAttrs(HeroVO& hero) const;
  static uint32_t calPower(const HeroVO& hero);
  /// Recomputes a hero's attributes and power, and then the player's battle point.
  void updateHeroAttrs(uint32_t heroId);
  void calUserHeroVO(HeroVO& hero);
  void updateAllHeroAttrs();
  /// Makes `preview` what `source` would be at another quality or star count; None and 0 keep the source's.
  void changeHero(const HeroVO& source, HeroVO& preview, HeroQualityEnum quality, uint32_t stars) const;

  static void getHeroCfgAttribute(AttributeVO& block, const HeroVO& hero);
  /// Adds what a passive skill and its sub-skills give to `block`.
  static void getHeroSkillAttribute(uint32_t skillId, uint32_t level, const AttributeVO& base, AttributeVO& block);
  /// Sets `block` to what all the hero's learned skills give.
  static void getHeroSkillAttribute(const HeroVO& hero, AttributeVO& block);
  static uint32_t calcSpellAttribute(const SkillCfg& skill, uint32_t value, uint32_t level) {
    return rules::passiveValue(skill, value, level);
  }
  static int calcBaseAttribute(int value, float f1, float f2, uint32_t stars) {
    return rules::scaledByStars(value, f1, f2, stars);
  }
  static int calcGrowupAddons(int value, float f1, float f2, uint32_t level, uint32_t quality) {
    return rules::grownByLevel(value, f1, f2, level, quality);
  }

  // Growth.

  /// "status" says whether the skill may be raised now. The flags "skillNotExist", "skillIsFull", "skillCfgNotExist",
  /// "skillHeroLvNotEnough", "skillPointNotEnough" and "coinNotEnough" say why not; "needLV" and "coinNum" are the
  /// terms.
  engine::ValueMap querySkillUpgradedInfo(uint32_t heroId, uint32_t skillId) const;
  bool canSkillUpgraded(uint32_t heroId, uint32_t skillId) const;
  bool queryAllSkillCanUpgraded(uint32_t heroId) const;
  /// The highest level of a hero's skill, or of the skills at one position of a skill list.
  static uint32_t getSkillLevel(uint32_t skillId, uint32_t heroId);
  static uint32_t getSkillLevel(uint32_t order);
  /// The skill's position in the hero's skill list, from 1; 0 when absent.
  static uint32_t getSkillOrder(uint32_t skillId, const HeroVO& hero);
  static const SkillUpgradeCfg* getSkillUpgradeConsume(uint32_t order, uint32_t level);
  SkillVO* getHeroSkillByID(uint32_t heroId, uint32_t skillId) const {
    return getHeroSkillByID(findHeroByID(heroId), skillId);
  }
  static SkillVO* getHeroSkillByID(const HeroVO* hero, uint32_t skillId) {
    return hero ? hero->findSkillByID(skillId) : nullptr;
  }

  /// Whether a hero who is not owned can be put together from fragments.
  bool canCompound(uint32_t heroId) const;
  /// Whether the hero can gain a star.
  bool canUpgraded(uint32_t heroId) const;
  bool canUpgraded(uint32_t heroId, std::string& reason) const;
  bool canEvolve(uint32_t heroId) const;
  bool canEvolve(uint32_t heroId, std::string& reason) const;
  /// The materials for evolving from a quality, as the table's "[[item, count], ...]" text.
  static std::string getEvolveMaterialByQuality(uint32_t stuffId, HeroQualityEnum quality);
  /// "white", "green", "blue", "purple" or "orange".
  static std::string getStrWithHeroQuality(HeroQualityEnum quality);

  /// Red dots: something can be done for the hero, or for any.
  bool getHeroTips(uint32_t heroId) const;
  bool getHeroTips(const HeroVO& hero) const { return getHeroTips(hero.getHeroId()); }
  bool getAllHeroTips() const;
  /// A hero's level never passes the role's.
  static LevelPreview getLevelInfoByExp(uint64_t exp);

 private:
  void addHero(const msg::hero::HeroInfo& record);
  /// Changes an owned hero and recomputes what depends on it.
  void modifyHero(uint32_t heroId, const std::function<void(HeroVO&)>& change);
  /// An empty formation keeps the one held.
  void rearrange(std::vector<uint32_t> formation);
  void recompute(HeroVO& hero) const;
  engine::Vector<HeroVO> heroList_;
  engine::Vector<HeroVO> sortedHeroList_;
  std::vector<uint32_t> formation_;
  std::map<int, std::string> forceNames_;
  std::vector<int> forceIds_;
};

inline HeroInfo& heroes() { return *DataMgr::getInstance()->getHeroInfo(); }

}  // namespace velmora
