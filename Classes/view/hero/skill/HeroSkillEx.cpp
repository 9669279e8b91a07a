/*
 * Keeps a hero's skill page in step with the server's messages and with the regenerating skill
 * points. load() is the single full redraw: it reloads the grid, picks one of three point displays
 * and starts or stops the countdown. Messages, a restored connection and certain point changes all
 * lead back to it. Between redraws updateCutdown() rewrites only the labels, comparing the current
 * points with points_, which holds the value of the last load().
 */
#include "Classes/view/hero/skill/HeroSkillEx.h"

#include "Classes/app/TimerMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/RoleRules.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/hero/skill/HeroSkillCell.h"
#include "Classes/view/hero/skill/SkillPoints.h"
#include "hero.pb.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

// Names the scheduled countdown; the same key must be used to start and to cancel it.
constexpr char kCountdown[] = "CUDOWN";
constexpr float kReloadAfterEffect = 0.4f;

uint32_t limit() { return rules::skillPointLimit(); }
std::string limitText() { return std::to_string(limit()); }

}  // namespace

bool HeroSkillEx::init() {
  if (!initPage("hero/hero_skill.xml")) return false;
  grid_ = GridBinder(*this, "skill_list");
  if (!grid_.get()) return false;
  // Both callbacks read the list for the current heroId_ when they are called, so a change of hero
  // needs only grid_.load().
  grid_.cells<HeroSkillCell>(
      [this] { return skills().size(); },
      [this](HeroSkillCell& cell, unsigned i) { cell.load(heroId_, static_cast<uint32_t>(skills()[i])); });
  grid_.rowIds([this](unsigned i) { return static_cast<uint64_t>(skills()[i]); });
  onClick("btn_buy_skill_point", [this] { buyTimes(); });

  const auto reload = [this](CommData&) { load(heroId_); };
  onReply(eMessageRole_PropChange_S, reload);
  onReply(eMessageRole_BuySkillPoint_C, reload);
  onReply(eMessageHero_NewSkill_S, reload);
  // An accepted upgrade does not reload at once: the effect plays on the existing cell, and
  // playUpgradeEffect() reloads later.
  onReply<msg::hero::MessageSkillUpLevelResponse>(eMessageHero_SkillUpLevel_C, [this](const auto& reply) {
    playUpgradeEffect(reply.skillid());
    guide::advance(guide::kSkill, 3);
  });
  // A refused upgrade puts the guide back to step 2, the step that load() leads to.
  onRefusal(eMessageHero_SkillUpLevel_C, [](CommData& refusal) {
    toastIfRefused(&refusal);
    guide::show(guide::kSkill, 2);
  });
  return true;
}

// Returns a reference, so the empty list for a hero without a row has to be static to outlive the
// call.
const std::vector<int>& HeroSkillEx::skills() const {
  static const std::vector<int> kNone;
  const RoleCfg* row = cfgRow<RoleCfg>(static_cast<int>(heroId_));
  return row ? row->getSpelllist() : kNone;
}

void HeroSkillEx::load(uint32_t heroId) {
  // Also a hero that has just left the roster keeps the page as it was.
  if (!cfgRow<RoleCfg>(static_cast<int>(heroId))) return;
  heroId_ = heroId;
  grid_.load();

  const uint32_t most = limit();
  points_ = player().getSkillPoint();
  setShown("buy_skill_point", false);
  setShown("full_skill_point", false);
  setShown("add_skill_point", false);
  const std::string shown = formatText("%d/", points_) + limitText();
  // Cancelled before the branch, so a full page has no countdown and a reload never leaves two.
  unschedule(kCountdown);
  // With a limit of 20, 0 points show the buy block, 5 show the add block with "5/20", and 20 or
  // more show the full block.
  if (points_ < most) {
    setShown(points_ == 0 ? "buy_skill_point" : "add_skill_point", true);
    if (points_ > 0) setText("skill_desc2", shown);
    // Fills the time at once instead of after the first second. points_ must already be set here,
    // or updateCutdown() could call load() again.
    updateCutdown();
    schedule(kCountdown, 1.0f, [this](float) { updateCutdown(); });
  } else {
    setShown("full_skill_point", true);
    setText("skill_desc1", shown);
    setTextColor("skill_desc1", getColorWithBool(true));
  }
  if (NewbieMgr::getInstance()->getNewbieStep() <= 1) guide::advance(guide::kSkill, 2);
}

// A moment already past counts as 0 and gives "(00:00)"; 3725 seconds give "(02:05)".
std::string HeroSkillEx::countdownText(int64_t seconds) {
  int minutes = 0;
  int rest = 0;
  lumo::TimeUtil::convertSecondsToTime(static_cast<int>(std::max<int64_t>(0, seconds)), nullptr, &minutes, &rest);
  return formatText("(%02d:%02d)", minutes, rest);
}

void HeroSkillEx::updateCutdown() {
  const auto next = static_cast<int64_t>(TimerMgr::getInstance()->getNextAPTS(TimerType::SkillPoint));
  const auto now = static_cast<int64_t>(lumo::TimeUtil::getTimestamp());
  const std::string text = countdownText(next - now);
  setText("down_time_full", text);
  setText("down_time_one", text);

  const uint32_t current = player().getSkillPoint();
  // Reloads where a different block may be due: on leaving 0, on reaching 1 and on reaching the
  // limit. With a limit of 20, going from 5 to 6 only rewrites the labels, while 19 to 20 reloads
  // and ends the countdown.
  if (current != points_ && (current == 1 || current == limit() || points_ == 0)) {
    load(heroId_);
    return;
  }
  const std::string shown = formatText("%d/", current) + limitText();
  setText("skill_desc1", shown);
  setText("skill_desc2", shown);
}

void HeroSkillEx::buyTimes() { offerSkillPoints(false); }

// Without a connection the countdown stands still; load() brings the points up to date and
// restarts it if needed.
void HeroSkillEx::onConnectStatusChange(bool connected) {
  if (connected) {
    load(heroId_);
  } else {
    unschedule(kCountdown);
  }
}

void HeroSkillEx::playUpgradeEffect(uint32_t skillId) {
  for (const auto& [index, held] : grid_.get()->getCachedCells()) {
    auto* cell = dynamic_cast<HeroSkillCell*>(held.get());
    if (cell && std::cmp_equal(cell->getSkillID(), skillId)) cell->playUpgradeEffect();
  }
  // heroId_ is read when the delay ends, so if the page has moved to another hero, that hero is
  // redrawn.
  runAction(act::sequence(act::delay(kReloadAfterEffect), act::call([this] { load(heroId_); })));
}

}  // namespace velmora
