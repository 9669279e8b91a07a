/*
 * Builds saved records from the config tables: heroes, items, new players, and the well-advanced
 * players of two set accounts. A veteran is a new player first, whose balances are then replaced
 * and whose roster, bag, story and guidance are filled up. `learnSkills` and `openFeatures` add
 * only what is not yet held and return what they added, so they also serve records that already
 * exist. Where a table lacks a row, the record mostly goes without what it would bring.
 */
#include "devkit/server/core/Records.h"

#include <set>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/NameRules.h"
#include "Classes/model/rules/RoleRules.h"
#include "Classes/model/rules/StoryRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "devkit/server/core/Mailbox.h"
#include "devkit/server/core/Zones.h"

namespace server {
namespace {

using namespace velmora;

constexpr uint32_t kStartCoins = 5000;
constexpr uint32_t kStartMoney = 100;
/// The leader starts in the middle of the front row.
constexpr int kFirstHeroPlace = 2;

constexpr int kVeteranLevel = 50;
constexpr int kVeteranHeroLevel = 40;
constexpr int kVeteranVipLevel = 6;
// Also the length of the qualities below, which are read by place in the roster, so the roster
// must not grow past it.
constexpr int kVeteranHeroes = 12;
/// In the order of the role table, so the best are those of the formation.
constexpr uint32_t kVeteranQualities[kVeteranHeroes] = {7, 6, 7, 4, 5, 4, 3, 2, 2, 2, 1, 1};
constexpr uint32_t kVeteranStack = 60;
constexpr std::pair<Property, uint32_t> kVeteranBalances[] = {
    {Property::GameCoin, 2'000'000}, {Property::Money, 20'000},   {Property::Honor, 5000},
    {Property::HeroTicket, 20},      {Property::EquipTicket, 20}, {Property::ExtraTicket, 50}};

// Outside the first zone the zone's number is appended, so a zone 7 that is not the first has
// "Aren7". `isVeteranName` recognises the names through this function too.
std::string veteranName(const std::string& account, uint32_t zone) {
  const std::string name = account == kSecondVeteranAccount ? "Sable" : "Aren";
  return zone == kFirstZone ? name : name + std::to_string(zone);
}

// Places count from 1 and the formation from 0, so place 2 is written at index 1. The formation
// must have its full size before this is called, as a set does not lengthen it.
void placeHero(Player& player, Hero& hero, int place) {
  hero.set_state(msg::hero::eHeroState_Fight);
  player.data.set_formation(place - 1, hero.heroid());
}

void giveVeteranHeroes(Player& player) {
  for (const RoleCfg* row : cfgRows<RoleCfg>()) {
    // The hero from `newPlayer` is already first in the roster and counts towards the limit, so
    // the table's rows fill the rest.
    if (row->getOpen() && !player.findHero(row->getId()) && player.data.heroes_size() < kVeteranHeroes) {
      *player.data.add_heroes() = newHero(*row);
    }
  }
  for (int i = 0; i < player.data.heroes_size(); ++i) {
    Hero& hero = *player.data.mutable_heroes(i);
    hero.set_quality(kVeteranQualities[i]);
    // Comes after the quality, which decides what can be learnt. The skills that `newHero` gave at
    // the lower quality stay and are not doubled.
    learnSkills(hero);
  }
  const ExpLvCfg* level = cfgRow<ExpLvCfg>(kVeteranHeroLevel);
  int place = 1;
  for (Hero& hero : *player.data.mutable_heroes()) {
    hero.set_exp(level ? level->getExp_total_partner() : 0);
    // Steps over the leader's place, which `newPlayer` filled. The other heroes so take places 1,
    // 3, 4 and 5, and those after them stay hired but unplaced.
    if (place == kFirstHeroPlace) ++place;
    // The last place stays free to try things with.
    if (hero.heroid() != kFirstHero && place < kFormationPlaces) placeHero(player, hero, place++);
  }
}

void giveVeteranItems(Player& player) {
  for (const ItemCfg* row : cfgRows<ItemCfg>()) {
    const bool worn = isWearable(static_cast<ItemTypeEnum>(row->getType()));
    // The saved number is the last one used, so it is raised before the item takes it, and no two
    // entities share an id.
    player.data.set_last_entity(player.data.last_entity() + 1);
    *player.data.add_items() = newItem(*row, player.data.last_entity(), worn ? 1 : kVeteranStack);
  }
}

void passFirstChapter(Player& player) {
  // Without chapters there is no front row to read below.
  if (cfgRows<AreaCfg>().empty()) return;
  const int chapter = cfgRows<AreaCfg>().front()->getId();
  saved::Story& story = *player.data.mutable_story();
  story.add_completed_chapters(chapter);
  for (const AreaZoneCfg* level : cfgRows<AreaZoneCfg>()) {
    if (level->getChapter_id() == chapter) (*story.mutable_grades())[level->getZone_id()] = rules::kFullGrade;
  }
  // Every grade in the story is a full one here, as a new player has no others, so the count times
  // the full grade is the sum of stars.
  player.set(Property::LevelStars, story.grades_size() * rules::kFullGrade);
}

/// The rows that start a chain: those that no other names as its next.
template <class Record>
std::vector<uint32_t> chainHeads() {
  // With rows 1 to 2, 2 to 3, 3 to 0 and 7 to 0, the followers are 0, 2 and 3, which leaves 1 and
  // 7 as heads, in the table's order.
  std::set<int> followers;
  for (const Record* row : cfgRows<Record>()) followers.insert(row->getNext());
  std::vector<uint32_t> heads;
  for (const Record* row : cfgRows<Record>()) {
    if (!followers.contains(row->getId())) heads.push_back(row->getId());
  }
  return heads;
}

}  // namespace

// May be run again on the same player: a guide already finished is not listed twice. The current
// guide ends as the last head of the table.
void finishGuides(Player& player) {
  constexpr uint32_t kFinished = 1;
  saved::Guidance& guidance = *player.data.mutable_guidance();
  for (const uint32_t guide : chainHeads<NewbieCfg>()) {
    if (!rules::contains(guidance.finished_guides(), guide)) guidance.add_finished_guides(guide);
    guidance.set_guide(guide);
  }
  guidance.set_state(kFinished);
}

namespace {

// Dialogues and chapters go into one list, without a look at what it holds, so this is for a
// player just made; a second run would list them all again.
void finishGuidance(Player& player) {
  finishGuides(player);
  saved::Guidance& guidance = *player.data.mutable_guidance();
  for (const uint32_t dialogue : chainHeads<DialogueCfg>()) guidance.add_seen_dialogues(dialogue);
  for (const AreaCfg* chapter : cfgRows<AreaCfg>()) guidance.add_seen_dialogues(chapter->getId());
}

}  // namespace

Hero newHero(const RoleCfg& row) {
  Hero hero;
  hero.set_heroid(row.getId());
  hero.set_state(msg::hero::eHeroState_Hire);
  hero.set_exp(0);
  hero.set_star(row.getStar());
  hero.set_grade(row.getGrade());
  hero.set_quality(row.getQuality());
  // Must follow the id and the quality, since both are read to find the skills.
  learnSkills(hero);
  return hero;
}

// Adds at level 1 each skill of the hero's row whose quality the hero has reached, and returns
// only the new ones. A hero of quality 3 is passed over for a skill that asks for 4, and gets it
// from a later call once the quality has risen.
std::vector<uint32_t> learnSkills(Hero& hero) {
  std::vector<uint32_t> learnt;
  const RoleCfg* row = cfgRow<RoleCfg>(hero.heroid());
  if (!row) return learnt;
  for (const uint32_t skillId : row->getSpelllist()) {
    const SkillCfg* terms = cfgRow<SkillCfg>(skillId);
    if (!terms || std::cmp_less(hero.quality(), terms->getQuality())) continue;
    if (rules::findBy(hero.skills(), skillId, &Hero::Skill::id)) continue;
    Hero::Skill& skill = *hero.add_skills();
    skill.set_id(learnt.emplace_back(skillId));
    skill.set_level(1);
  }
  return learnt;
}

// The caller supplies an entity id that the player does not use yet, and adds the item to the
// player itself. Only equipment and treasures get data of their own kind.
Item newItem(const ItemCfg& row, uint64_t entityId, uint32_t count) {
  Item item;
  Item::ItemBase& base = *item.mutable_base();
  base.set_entityid(entityId);
  base.set_baseid(row.getId());
  base.set_count(count);
  base.set_place(kPlaceBag);
  base.set_quality(row.getQuality());

  const auto type = static_cast<ItemTypeEnum>(row.getType());
  if (type == ItemTypeEnum::Equipment) {
    Item::EquipData& equip = *item.mutable_equip();
    equip.set_level(1);
    equip.set_heroid(0);
    // Every hole is written out from the start, as locked, so that a hole can be reached by its
    // index.
    equip.mutable_gems()->Resize(kGemHoleCount, kGemHoleLocked);
  } else if (type == ItemTypeEnum::Treasure) {
    Item::TrumpData& treasure = *item.mutable_trump();
    treasure.set_level(0);
    treasure.set_point(0);
    treasure.set_heroid(0);
    treasure.set_awakelevel(0);
  }
  return item;
}

Player newPlayer(const std::string& account, uint32_t zone, const std::string& name) {
  Player player;
  saved::Player& data = player.data;
  data.set_account(account);
  data.set_zone(zone);
  data.set_name(name);
  // Set before `catchUp`, which counts the day of creation as day 1 from it.
  data.set_created(now());
  player.set(Property::GameCoin, kStartCoins);
  player.set(Property::Money, kStartMoney);
  // With their clocks still at 0, strength and skill points grow to their limits at once.
  player.catchUp();
  openFeatures(player);

  // An empty place is 0. All six must exist before `placeHero` writes one.
  data.mutable_formation()->Resize(kFormationPlaces, 0);
  data.set_leader(kFirstHero);
  if (const RoleCfg* row = cfgRow<RoleCfg>(kFirstHero)) {
    placeHero(player, *data.add_heroes() = newHero(*row), kFirstHeroPlace);
  }
  // Nobody is told of this mail: there is no call to answer while the player is being made.
  if (std::optional<Mail> welcome = mailOf(kWelcomeMail)) storeMail(player, std::move(*welcome));
  return player;
}

bool isVeteranAccount(const std::string& account) {
  return account == kVeteranAccount || account == kSecondVeteranAccount;
}

// Experience is set before strength, whose limit depends on the level. Balances are set, not
// added, so the coins come to 2,000,000 and the starting 5000 are gone.
Player newVeteran(const std::string& account, uint32_t zone) {
  Player player = newPlayer(account, zone, veteranName(account, zone));
  if (const auto* level = cfgRow<ExpLvCfg>(kVeteranLevel)) player.set(Property::Exp, level->getExp_total());
  if (const auto* vip = cfgRow<VipCfg>(kVeteranVipLevel)) player.set(Property::VipExp, vip->getInputmoney());
  for (const auto& [property, balance] : kVeteranBalances) player.set(property, balance);
  player.set(Property::Strength, rules::strengthLimitAt(player.level()));
  for (const OpenfunCfg* feature : cfgRows<OpenfunCfg>()) {
    // `newPlayer` has opened the features of the first level already, so those are skipped.
    if (!player.hasFeature(feature->getId())) player.data.add_features(feature->getId());
  }
  giveVeteranHeroes(player);
  giveVeteranItems(player);
  passFirstChapter(player);
  finishGuidance(player);
  return player;
}

// Checks both accounts' names for every zone, whichever zone the asker is in, and compares name
// keys, so spellings that share a key count as the same name.
bool isVeteranName(const std::string& name) {
  const std::string key = rules::nameKey(name);
  return std::ranges::any_of(kZones, [&key](const Zone& zone) {
    return key == rules::nameKey(veteranName(kVeteranAccount, zone.sid)) ||
           key == rules::nameKey(veteranName(kSecondVeteranAccount, zone.sid));
  });
}

std::vector<uint32_t> openFeatures(Player& player) {
  const int level = static_cast<int>(player.level());
  // Looked up at once, however many an older server saved.
  std::set<uint32_t> held(player.data.features().begin(), player.data.features().end());
  std::vector<uint32_t> opened;
  for (const ExpLvCfg* row : cfgRows<ExpLvCfg>()) {
    // Takes all rows up to the level, not just its own, so a player who jumps from level 3 to 6
    // also gets what 4 and 5 open.
    if (row->getLv() > level) continue;
    for (const int feature : CfgUtil::readIntList(row->getOpenid())) {
      // The insertion is the test as well: a feature that two rows name is added once.
      if (held.insert(static_cast<uint32_t>(feature)).second) player.data.add_features(opened.emplace_back(feature));
    }
  }
  return opened;
}

// Reads both tables, because `openFeatures` takes its ids from the level table without asking
// whether the feature table has them.
std::set<uint32_t> knownFeatures() {
  std::set<uint32_t> known;
  for (const OpenfunCfg* row : cfgRows<OpenfunCfg>()) known.insert(static_cast<uint32_t>(row->getId()));
  for (const ExpLvCfg* row : cfgRows<ExpLvCfg>()) {
    for (const int feature : CfgUtil::readIntList(row->getOpenid())) known.insert(static_cast<uint32_t>(feature));
  }
  return known;
}

// The limit is one point short of the next level: if level 11 begins at 1000, a role of level 10
// lets its heroes reach 999. At the table's last level it is that level's own total, and 0 when
// neither row exists.
uint64_t heroExpLimit(uint32_t roleLevel) {
  if (const auto* next = cfgRow<ExpLvCfg>(roleLevel + 1)) return next->getExp_total_partner() - 1;
  const auto* last = cfgRow<ExpLvCfg>(roleLevel);
  return last ? last->getExp_total_partner() : 0;
}

}  // namespace server
