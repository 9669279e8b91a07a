/*
 * Applies the hero messages to the roster and the formation, then brings order and attributes up
 * to date. Handlers that replace or add several heroes store them all first, then sort and
 * recompute once. Changes to a single owned hero go through modifyHero(), which also decides how
 * many heroes must be recomputed. Formation and leader have to be set before sorting and
 * recomputing, since both steps ask who is in the team.
 */
#include "Classes/model/dataInfo/hero/HeroInfo.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <tuple>

#include "Classes/base/NotifyMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"
#include "hero.pb.h"

namespace velmora {
namespace {}  // namespace

void HeroInfo::processHeroList(const msg::hero::MessageHeroListResponse& reply) {
  // updateForceList() always stores at least the entry 0, so an empty list means it has not run
  // yet.
  if (forceIds_.empty()) updateForceList();
  formation_.assign(reply.formation().begin(), reply.formation().end());
  heroList_.clear();
  for (const auto& record : reply.group()) addHero(record);
  sortHeros();
  // Recomputing waits until every hero is in the list, because the leader's bonus is looked up
  // there.
  updateAllHeroAttrs();
}

// A known hero is updated in place, so an id appears once in the list, and if a message repeats it
// the later record wins. Order and attributes are left to the caller.
void HeroInfo::addHero(const msg::hero::HeroInfo& record) {
  HeroVO* known = findHeroByID(record.heroid());
  initHeroBaseInfo(known ? *known : appendNew(heroList_), record);
}

void HeroInfo::initHeroBaseInfo(HeroVO& hero, const msg::hero::HeroInfo& record) {
  hero.setHeroId(record.heroid());
  hero.setState(static_cast<HeroStateEnum>(record.state()));
  changeHeroExp(hero, record.exp());
  hero.setStars(record.star());
  hero.setGrade(record.grade());
  hero.setQuality(static_cast<HeroQualityEnum>(record.quality()));
  // The record's skills replace the old ones; without the clear, skills missing from it would
  // linger.
  hero.skillList.clear();
  for (const auto& skill : record.skills()) updateSkill(hero, skill.id(), skill.level());
}

void HeroInfo::processHeroCompound(const msg::hero::MessageCompoundHeroResponse& reply) {
  addHero(reply.hero());
  sortHeros();
  updateHeroAttrs(reply.hero().heroid());
}

void HeroInfo::processChangeState(const msg::hero::MessageChangeStateResponse& reply) {
  modifyHero(reply.heroid(), [&](HeroVO& hero) { hero.setState(static_cast<HeroStateEnum>(reply.state())); });
}

void HeroInfo::processHeroEvolve(const msg::hero::MessageHeroEvolveResponse& reply) {
  modifyHero(reply.heroid(), [&](HeroVO& hero) { hero.setQuality(static_cast<HeroQualityEnum>(reply.quality())); });
}

void HeroInfo::processHeroUpgrade(const msg::hero::MessageHeroUpgradeResponse& reply) {
  modifyHero(reply.heroid(), [&](HeroVO& hero) { hero.setStars(reply.star()); });
}

void HeroInfo::changeHeroExpOutSide(uint32_t heroId, uint64_t exp) {
  modifyHero(heroId, [exp](HeroVO& hero) { changeHeroExp(hero, exp); });
}

// An id that is not held is ignored. The change runs before the recompute, so the new values enter
// the attributes, the power and the battle point.
void HeroInfo::modifyHero(uint32_t heroId, const std::function<void(HeroVO&)>& change) {
  HeroVO* hero = findHeroByID(heroId);
  if (!hero) return;
  change(*hero);
  // The leader's stars decide the bonus of the whole formation.
  if (heroId == account().getLeader()) {
    updateAllHeroAttrs();
  } else {
    calUserHeroVO(*hero);
  }
}

void HeroInfo::processSetLeader(const msg::hero::MessageSetLeaderResponse& reply) {
  // The leader must be set before rearrange(), which recomputes every hero with the leader's
  // bonus.
  account().setLeader(reply.leaderid());
  rearrange({reply.formation().begin(), reply.formation().end()});
}

void HeroInfo::processSetFormation(const msg::hero::MessageSetFormationResponse& reply) {
  rearrange({reply.formation().begin(), reply.formation().end()});
}

// The formation comes first because sorting puts team members in front and the attributes depend
// on membership. Both steps run even when the given formation is empty.
void HeroInfo::rearrange(std::vector<uint32_t> formation) {
  if (!formation.empty()) initFormation(std::move(formation));
  sortHeros();
  updateAllHeroAttrs();
}

std::vector<uint32_t> HeroInfo::fragmentsInPlaceOf(const std::vector<PrizeRes>& prizes) const {
  std::vector<uint32_t> fragments;
  std::set<uint32_t> given;
  for (const PrizeRes& prize : prizes) {
    const RoleCfg* row = prize.type == CommonResourceType::Hero ? cfgRow<RoleCfg>(prize.object) : nullptr;
    // The insert runs only for a hero not yet held, and fails if an earlier prize brought the same
    // one. For two prizes of hero 7, not owned and with a return of 10, the result is 0, then 10.
    const bool owned = row && (findHeroByID(prize.object) || !given.insert(prize.object).second);
    // One entry is added for every prize, also for those that are no hero or have no row, so the
    // indexes match the input.
    fragments.push_back(owned ? static_cast<uint32_t>(row->getBack_num()) : 0);
  }
  return fragments;
}

engine::Value HeroInfo::processNewHero(const msg::hero::MessageNewHeroNotify& notice) {
  for (const uint32_t heroId : notice.fraghero()) pushNewHeroToNotify(heroId, true);
  for (const auto& record : notice.hero()) {
    addHero(record);
    pushNewHeroToNotify(record.heroid(), false);
  }
  // Sorting and recomputing wait until all new heroes are in, so the battle point is refreshed
  // once.
  sortHeros();
  updateAllHeroAttrs();
  return notice.hero().empty() ? engine::Value() : engine::Value(notice.hero(0).heroid());
}

void HeroInfo::pushNewHeroToNotify(uint32_t heroId, bool asFragments) {
  NotifyMgr::getInstance()->pushNotify({NotifyMgr::Type::NewHero, engine::ValueVector{heroId, asFragments}});
}

void HeroInfo::processSkillUpLevel(const msg::hero::MessageSkillUpLevelResponse& reply) {
  // The new level must be stored before the recompute, because attributes and power both read the
  // skill list.
  modifyHero(reply.heroid(), [&](HeroVO& hero) { updateSkill(hero, reply.skillid(), reply.level()); });
  account().useSkillPoint();
}

// Skills not named in the notice keep their level, and one recompute covers all the new ones.
void HeroInfo::processNewSkill(const msg::hero::MessageNewSkillNotify& notice) {
  modifyHero(notice.heroid(), [&](HeroVO& hero) {
    for (const auto& skill : notice.skills()) updateSkill(hero, skill.id(), skill.level());
  });
}

// Updates the skill if the hero has it, else appends it at the end, so an id is not entered twice.
void HeroInfo::updateSkill(HeroVO& hero, uint32_t skillId, uint32_t level) {
  SkillVO* skill = hero.findSkillByID(skillId);
  if (!skill) skill = &appendNew(hero.skillList);
  skill->setID(skillId);
  skill->setLevel(level);
}

// The total experience is stored as given; level, points within the level and the level's span are
// all derived from it and must change together.
void HeroInfo::changeHeroExp(HeroVO& hero, uint64_t exp) {
  const rules::HeroLevel reached = calLevel(exp);
  hero.setExp(exp);
  hero.setLevel(reached.level);
  hero.setCurLvExp(reached.exp);
  hero.setCurLvTotalExp(reached.span);
}

void HeroInfo::changeHeroExp(uint32_t heroId, uint64_t exp) {
  if (HeroVO* hero = findHeroByID(heroId)) changeHeroExp(*hero, exp);
}

int HeroInfo::inTeamPos(uint32_t heroId) const { return rules::indexOf(formation_, heroId); }

std::vector<std::pair<uint32_t, uint32_t>> HeroInfo::getBattleHeroList() const {
  std::vector<std::pair<uint32_t, uint32_t>> places;
  // Empty places are skipped but keep their index: a formation of 5, 0, 9 gives (0, 5) and (2, 9).
  for (uint32_t index = 0; index < formation_.size(); ++index) {
    if (formation_[index] != 0) places.emplace_back(index, formation_[index]);
  }
  return places;
}

void HeroInfo::sortHeros() {
  std::ranges::sort(heroList_, std::greater(), [this](const HeroVO* hero) {
    const uint32_t id = hero->getHeroId();
    // Everything sorts in descending order, so the id is negated to put the smaller one first: -3
    // is greater than -8. Widening to 64 bits leaves room for the negative of any id.
    return std::tuple(isInTeam(id), hero->getLevel(), hero->getQuality(), hero->getStars(), -int64_t{id});
  });
}

// Works on a second list and leaves the order of heroList_ alone. A hero without a row gets the
// index past the last one and so goes to the end; the stable sort keeps such heroes in their
// previous order.
void HeroInfo::sortHerosList(const std::vector<const RoleCfg*>& rows) {
  sortedHeroList_ = heroList_;
  std::ranges::stable_sort(sortedHeroList_, {}, [&](const HeroVO* hero) {
    return std::ranges::find(rows, static_cast<int>(hero->getHeroId()), &RoleCfg::getId) - rows.begin();
  });
}

void HeroInfo::updateForceList() {
  forceNames_.clear();
  for (const auto& entry : CfgUtil::readStringList2(rules::optionText("forceList"))) {
    // Entries without both a number and a name are skipped, as are those whose first part does not
    // start with a number. If a number repeats, the first name stays.
    if (entry.size() < 2) continue;
    int force = 0;
    const std::string& number = entry[0];
    if (std::from_chars(number.data(), number.data() + number.size(), force).ec == std::errc())
      forceNames_.emplace(force, entry[1]);
  }

  // The set removes duplicates and sorts. The ids come from the roles that are open, not from the
  // names above, so an id may have no name.
  std::set<int> forces = {0};
  for (const RoleCfg* role : cfgRows<RoleCfg>()) {
    if (role->getOpen() != 0) forces.insert(role->getForce());
  }
  forceIds_.assign(forces.begin(), forces.end());
}

}  // namespace velmora
