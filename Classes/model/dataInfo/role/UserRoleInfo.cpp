/*
 * Turns the server's role messages into the role detail held and derives the level, VIP level and
 * strength limit from it. Pushed property and experience changes pass through changeProperty(),
 * which notes the difference, stores the value and then recomputes what depends on it. When a
 * reply shows another role, forgetRole() clears the old state before new values are stored. Facts
 * about level-ups are also kept in the device's settings under a key for each role.
 */
#include "Classes/model/dataInfo/role/UserRoleInfo.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Classes/base/Events.h"
#include "Classes/base/Lang.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/base/Prompts.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/ModelEvents.h"
#include "Classes/model/dataInfo/daily/OPActivityInfo.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/model/rules/RoleRules.h"
#include "Classes/model/rules/VipRules.h"
#include "Classes/model/vo/VOLists.h"
#include "engine/base/Log.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Settings.h"
#include "lumo/util/MathUtil.h"
#include "lumo/util/StringUtil.h"
#include "lumo/util/TimeUtil.h"
#include "role.pb.h"

namespace velmora {
namespace {

constexpr char kCachedServerKey[] = "CacheServerId";

/// The latest level that the role reached and the strength before and after it: "level,before,after".
std::string levelUpKey(uint64_t roleId) { return "LevelUpStrength_" + std::to_string(roleId); }

/// The highest level whose celebration has shown.
std::string levelCelebratedKey(uint64_t roleId) { return "LevelCelebrated_" + std::to_string(roleId); }

using DoneType = RoleDetailVO::DoneType;

/// Whether the bag screen floats a change of the property as a bubble.
bool isShownAsChange(PropertyTypeEnum property) {
  using enum PropertyTypeEnum;
  return rules::contains(std::array{GameCoin, Money, Exp, Strength, VipExp, Honor, ExtraTicket}, property);
}

void announceLevelUp(uint32_t oldLevel, uint32_t newLevel) {
  // The event data points at this function's parameter, so a listener must copy the level and not
  // keep the pointer.
  engine::eventDispatcher().dispatchCustomEvent(kEventAccountUpgrade, &newLevel);
  events::raise(events::RoleLevelGained{});
  NotifyMgr::getInstance()->pushNotify({NotifyMgr::Type::LevelUp, engine::ValueVector{oldLevel, newLevel}});
}

}  // namespace

void UserRoleInfo::parseRoleList(const msg::role::MessageRoleList& reply) {
  const auto isCurrent = [this](const auto& record) { return isCurrentRole(record.roleid()); };
  // Runs before the list is rebuilt. An empty list also satisfies none_of and so drops the role
  // held.
  if (std::ranges::none_of(reply.rolelist(), isCurrent)) forgetRole();

  roleList_.clear();
  for (const auto& record : reply.rolelist()) {
    RoleVO& role = appendNew(roleList_);
    role.setRoleID(record.roleid());
    role.setHeroID(record.heroid());
    role.setLevel(record.level());
    role.setRoleName(record.rolename());
    role.setLastLoginTime(static_cast<uint32_t>(record.lastlogintime()));
  }
  entertoken_ = reply.entertoken();
}

void UserRoleInfo::parseCreateRole(const msg::role::MessageCreateRoleResponse& reply) {
  roleList_.clear();
  RoleVO& role = appendNew(roleList_);
  role.setRoleID(reply.roleid());
  role.setHeroID(reply.heroid());
  role.setRoleName(reply.rolename());
}

void UserRoleInfo::parseRoleDetail(const msg::role::MessageRoleDetailInfo& reply) {
  const auto& role = reply.role();
  // Must come before the id and server are overwritten, or every reply would seem to concern the
  // role already held.
  if (!isCurrentRole(role.roleid())) forgetRole();
  roleServerId_ = selectedServerId_;
  leader_ = reply.leader();

  RoleDetailVO& detail = *roleDetail_;
  detail.setRoleID(role.roleid());
  detail.setRoleName(role.rolename());
  detail.setEXP(static_cast<uint32_t>(role.exp()));
  // Needs the role id set above, as a level-up is saved under a key made from it. A blank detail
  // has level 0, so a first load sets the level without announcing it.
  initRoleLvParame();
  detail.setMoney(role.money());
  detail.setGameCoin(role.gamecoin());
  detail.setStrength(role.strength());
  detail.setVipExp(role.vipexp());
  initVipLvParame();
  detail.setBattlePoint(role.battlepoint());
  detail.setHonor(role.honor());
  detail.setLevelStars(role.levelstars());
  detail.setHeroTicket(role.heroticket());
  detail.setEquipTicket(role.equipticket());
  detail.setExtraTicket(role.extraticket());
  detail.setTotalConsume(role.totalconsume());
  detail.setRichScore(role.richscore());
  detail.setSkillPoint(role.skillpoint());

  merged_ = reply.zone().ismerge();
  serverTime_ = reply.zone().servertime();
  startDate_ = reply.zone().startdate();
  createTime_ = reply.createtime();
  recoverTime_ = reply.recovertime();

  events::raise(events::RoleDetailTaken{});
  lumo::TimeUtil::setTimeStamp(serverTime_);
}

bool UserRoleInfo::isCurrentRole(uint64_t roleId) const {
  // Both parts must match: role 5 held from server 1 is no longer current once server 2 is
  // selected.
  return roleId == roleDetail_->getRoleID() && roleServerId_ == selectedServerId_;
}

// Callers store the new role's values only after this returns, as it would wipe them. The detail
// is blanked in place, so pointers from getRoleDetail() stay valid. With no role held it does
// nothing, which spares the models a needless reset.
void UserRoleInfo::forgetRole() {
  if (!hasRoleCurrent()) return;
  *roleDetail_ = RoleDetailVO();
  merged_ = false;
  leader_ = 0;
  serverTime_ = startDate_ = createTime_ = recoverTime_ = skillTimes_ = 0;
  pushedStrength_ = 0;
  levelUpStrength_ = rules::kLevelUpStrength;
  DataMgr::getInstance()->resetFeatures();
}

void UserRoleInfo::parseRolePropChange(const msg::role::MessageRolePropChange& notice) {
  bag().roleChangeList.clear();
  // Counts afresh for each push, so an older gain is not credited to a later level. Changes apply
  // in the order listed: strength that shares a push with experience must stand before it to
  // count.
  pushedStrength_ = 0;
  for (const auto& change : notice.changelist()) {
    // A property that this client does not know arrives as an absent one, and would read as the game coin.
    if (change.has_prop()) changeProperty(static_cast<PropertyTypeEnum>(change.prop()), change.value());
  }
}

engine::ValueMap UserRoleInfo::parseRoleExpChange(const msg::role::MessageRoleExpChange& notice) {
  engine::ValueVector heroExp;
  for (const auto& change : notice.changelist()) {
    // Hero id 0 stands for the role itself. pushedStrength_ is not cleared in this method
    // beforehand, so the strength of the preceding property push still counts for a level reached
    // here.
    if (change.heroid() == 0) {
      changeProperty(PropertyTypeEnum::Exp, static_cast<uint32_t>(change.totalexp()));
      continue;
    }
    heroExp.emplace_back(
        engine::ValueMap{{"heroID", change.heroid()}, {"totalExp", std::to_string(change.totalexp())}});
    heroes().changeHeroExpOutSide(change.heroid(), change.totalexp());
  }
  return {{"heroExp", std::move(heroExp)}};
}

void UserRoleInfo::changeProperty(PropertyTypeEnum property, uint32_t value) {
  // This line and the next compare the new value with the stored one, so both must run before
  // setProperty(); after it they would find no difference.
  if (isShownAsChange(property)) setAttrToChangeList(property, value);
  if (property == PropertyTypeEnum::Strength) pushedStrength_ += int64_t{value} - roleDetail_->getStrength();
  roleDetail_->setProperty(property, value);
  switch (property) {
    case PropertyTypeEnum::Exp:
      initRoleLvParame();
      // Cleared only after initRoleLvParame() has read it, and also when no level was gained, so
      // the same strength is never credited twice.
      pushedStrength_ = 0;
      break;
    case PropertyTypeEnum::VipExp: initVipLvParame(); break;
    case PropertyTypeEnum::Strength: events::raise(events::StrengthChanged{}); break;
    default: break;
  }
}

void UserRoleInfo::setAttrToChangeList(PropertyTypeEnum property, uint32_t value) const {
  // The subtraction is unsigned: a fall from 50 to 30 gives 4294967276, the bit pattern of -20 in
  // 32 bits.
  const uint32_t difference = value - roleDetail_->getProperty(property);
  ItemInfo::createItemChangVO(bag().roleChangeList, static_cast<uint64_t>(property), difference);
}

void UserRoleInfo::initRoleLvParame() {
  RoleDetailVO& detail = *roleDetail_;
  const auto reached = rules::roleLevelAt(detail.getEXP());
  // Without a result the role keeps the level values it had.
  if (!reached) return;

  const uint32_t oldLevel = detail.getLv();
  detail.setLv(reached->level);
  detail.setLvExp(reached->exp);
  detail.setCfgLvExp(reached->span);
  detail.setCfgLvTotalExp(reached->start);
  detail.setPercent(reached->percent);
  // Experience gained within a level still has to refresh the values above, but the limit and the
  // announcement depend on the level alone.
  if (reached->level == oldLevel) return;

  // Reads the level back from the detail, so setLv() has to come first.
  initRoleStrength();
  // From level 0 the role has only just been loaded.
  if (oldLevel != 0) {
    // The server pushes the strength that the level brings just before the experience.
    levelUpStrength_ = static_cast<uint32_t>(std::max<int64_t>(pushedStrength_, 0));
    // Kept on the device with the level, so that its celebration, shown again later for its guide, tells the same.
    const uint32_t strength = detail.getStrength();
    engine::Settings& settings = engine::Settings::getInstance();
    // With 130 strength at level 12, of which 50 came with the level, this stores "12,80,130". The
    // min keeps the middle number from wrapping below 0 when less strength is held than was
    // pushed.
    settings.setString(
        levelUpKey(detail.getRoleID()),
        formatText("%u,%u,%u", reached->level, strength - std::min(strength, levelUpStrength_), strength));
    settings.flush();
    // Comes after levelUpStrength_ and the saved record are set, so that listeners who ask for
    // either find the new level's numbers.
    announceLevelUp(oldLevel, reached->level);
  }
  // Stands outside the test for level 0, so it also runs when the role is first loaded.
  opActivities().checkRedPoint(OPAType::LevelRush);
}

void UserRoleInfo::initVipLvParame() { roleDetail_->setVipLv(rules::vipLevelAt(roleDetail_->getVipExp())); }

std::optional<UserRoleInfo::LevelUpStrength> UserRoleInfo::getLevelUpStrength(uint32_t level) const {
  std::vector<int> kept;
  lumo::StringUtil::split2i(engine::Settings::getInstance().getString(levelUpKey(roleDetail_->getRoleID())), ",",
                            &kept);
  // Only a record of three numbers, for the level asked for and with 0 <= before <= after, is
  // accepted. "12,80,130" gives 80 and 130 for level 12 and nothing for level 11. The comparison
  // by value keeps a negative stored level from matching a large unsigned one.
  if (kept.size() != 3 || std::cmp_not_equal(kept[0], level) || kept[1] < 0 || kept[2] < kept[1]) return std::nullopt;
  return LevelUpStrength{static_cast<uint32_t>(kept[1]), static_cast<uint32_t>(kept[2])};
}

bool UserRoleInfo::isLevelCelebrated(uint32_t level) const {
  const int shown = engine::Settings::getInstance().getInt(levelCelebratedKey(roleDetail_->getRoleID()), 0);
  // One number covers the lower levels too: once 12 is stored, level 9 counts as celebrated. The
  // sign is tested before the cast, as a negative number would turn into a huge level.
  return shown > 0 && static_cast<uint32_t>(shown) >= level;
}

void UserRoleInfo::setLevelCelebrated(uint32_t level) {
  // Keeps the stored level from falling: marking 9 after 12 leaves 12, and nothing is written.
  if (isLevelCelebrated(level)) return;
  engine::Settings& settings = engine::Settings::getInstance();
  settings.setInt(levelCelebratedKey(roleDetail_->getRoleID()), rules::clampTo<int>(level));
  settings.flush();
}

uint32_t UserRoleInfo::initRoleStrength(uint32_t level) const { return rules::strengthLimitAt(level); }

void UserRoleInfo::initRoleStrength() { roleDetail_->setStrengthLimit(initRoleStrength(roleDetail_->getLv())); }

uint32_t UserRoleInfo::getRoleLvInfo(RoleInfoType type) const {
  switch (type) {
    case RoleInfoType::Exp: return roleDetail_->getEXP();
    case RoleInfoType::Level: return roleDetail_->getLv();
    case RoleInfoType::Percent: return roleDetail_->getPercent();
    case RoleInfoType::LvExp: return roleDetail_->getLvExp();
    case RoleInfoType::CfgLvExp: return roleDetail_->getCfgLvExp();
    case RoleInfoType::CfgLvTotalExp: return roleDetail_->getCfgLvTotalExp();
  }
  // The switch names each enumerator, so this serves only a value cast from outside them. Having
  // no default lets compilers warn about an enumerator added later.
  return 0;
}

void UserRoleInfo::parseVipLvReward(const msg::role::MessageGetVipLVRewardInfoResponse& reply) {
  roleDetail_->setVipReward(reply.reward());
}

void UserRoleInfo::parseVipLvReward(const msg::role::MessageGetVipLVRewardResponse& reply) {
  roleDetail_->setVipReward(reply.reward());
}

void UserRoleInfo::onCrossDay() { roleDetail_->resetTimes(DoneType::BuyStrength); }

void UserRoleInfo::parseBuySkillPoint(const msg::role::MessageBuySkillPointResponse& reply) {
  roleDetail_->updateTimes(reply);
  recoverTime_ = 0;
  // Sets the points to the limit instead of adding to them, so points still left do not carry over
  // it.
  roleDetail_->setSkillPoint(rules::skillPointLimit());
}

void UserRoleInfo::useSkillPoint() {
  const uint32_t points = roleDetail_->getSkillPoint();
  // Spending at 0 stays at 0, where the unsigned subtraction would wrap.
  const uint32_t left = points > 0 ? points - 1 : 0;
  roleDetail_->setSkillPoint(left);
  // Holds for the step from full to one below. With a limit of 10, going from 10 to 9 starts the
  // clock, while 9 to 8 leaves the running one alone, so progress towards the next point is not
  // lost.
  if (std::cmp_equal(left + 1, rules::skillPointLimit())) {
    recoverTime_ = lumo::TimeUtil::getTimestamp();
    events::raise(events::SkillPointsRegrowing{});
  }
}

// The limit stays at 0 here and means nothing, so it must not be compared with the times as
// doBuyStrenght() does for strength.
UserRoleInfo::Purchase UserRoleInfo::buySkillPoint() const {
  const uint32_t times = roleDetail_->getTimes(DoneType::BuySkillPoint);
  return {.price = rules::skillPointPrice(times),
          .amount = static_cast<int>(rules::skillPointLimit()),
          .times = static_cast<int>(times)};
}

UserRoleInfo::Purchase UserRoleInfo::buyStrenght() const {
  const uint32_t times = roleDetail_->getTimes(DoneType::BuyStrength);
  // The price follows from the purchases already made, the amount is a fixed option, and the limit
  // depends on the VIP level held now.
  return {.price = rules::strengthPrice(times),
          .amount = rules::optionInt("StrengthNum"),
          .times = static_cast<int>(times),
          .limit = rules::vipValue(roleDetail_->getVipLv(), &VipCfg::getPhysicalbuytimes)};
}

// True means that the dialog was requested, not that strength was bought: the purchase event is
// raised only on confirmation. The tip is written only when the result is false.
bool UserRoleInfo::doBuyStrenght(std::string& tip) {
  const Purchase terms = buyStrenght();
  // With a limit of 3, counts 0 to 2 pass and 3 is refused; a limit of 0 refuses at once.
  if (terms.times >= terms.limit) {
    tip = Lang::get("view", "buy", "tips", "buy_times_used");
    return false;
  }
  const std::string title = Lang::get("view", "buy", "label", "buy_strength_title");
  const std::string text = formatText(Lang::get("view", "buy", "tips", "buy_strength"), terms.price, terms.amount);
  const auto buy = [] { events::raise(events::StrengthPurchaseConfirmed{}); };
  prompts::confirmPurchase({.title = title,
                            .text = text,
                            .price = static_cast<uint32_t>(terms.price),
                            .used = static_cast<uint32_t>(terms.times),
                            .limit = static_cast<uint32_t>(terms.limit),
                            .onConfirm = buy});
  return true;
}

bool UserRoleInfo::autoSetSelectedServer() {
  std::vector<int> usable;
  for (const ServerVO* server : serverList_) {
    if (server->isUsable()) usable.push_back(server->getSid());
  }
  // Without this return the range below would run from 0 to -1 over an empty vector. The earlier
  // selection stays as it was.
  if (usable.empty()) {
    engine::logWarning("autoSetSelectedServer : serverlist is can't used!");
    return false;
  }
  selectedServerId_ = usable[lumo::MathUtil::random(0, static_cast<int>(usable.size()) - 1)];
  return true;
}

ServerVO* UserRoleInfo::getSelectedServer() const { return findIn(serverList_, selectedServerId_, &ServerVO::getSid); }

// Only the id is stored, so it is looked up in the server list held at the time of the call.
ServerVO* UserRoleInfo::getCachedServer() const {
  return findIn(serverList_, engine::Settings::getInstance().getInt(kCachedServerKey), &ServerVO::getSid);
}

void UserRoleInfo::cacheSelectedServer() const {
  engine::Settings& settings = engine::Settings::getInstance();
  settings.setInt(kCachedServerKey, selectedServerId_);
  settings.flush();
}

ServerVO* UserRoleInfo::getTagServer() const { return rules::elementOr(serverList_, 0); }

ServerVO* UserRoleInfo::getCommendServer() const { return findIn(serverList_, true, &ServerVO::getCommend); }

}  // namespace velmora
