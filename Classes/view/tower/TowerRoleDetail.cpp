/*
 * Drives the popup of one host on a tower floor and the steps that lead to a raid on him. The
 * caller names floor, slot and role first; entering then asks the server for the role's summary,
 * and the reply fills the hidden content. From then on a running label refreshes the gathered
 * rewards and the power. A raid may need two round trips, one to skip the wait and one to recall
 * the player's own training. The flag robbing_ carries the wish across both, and each reply
 * returns to sureRobAndHost until the battle can start.
 */
#include "Classes/view/tower/TowerRoleDetail.h"

#include <algorithm>
#include <string>

#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/battle/modes/TowerBattleMgr.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/comm/requests/Tower.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/TowerRules.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/reward/PrizeList.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/common/widget/icon/FormationRow.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/tower/RobWait.h"
#include "Classes/view/tower/TowerTexts.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"
#include "role.pb.h"

namespace velmora {
namespace {

constexpr int kPrizeSide = 32;
constexpr uint16_t kPrizeGap = 10;
constexpr size_t kHeroesShown = 5;

int64_t now() { return static_cast<int64_t>(lumo::TimeUtil::getTimestamp()); }

/// Seconds left of the wait between two raids; not above 0 once it is over.
int64_t robWaitLeft() {
  // With the last raid at 1000 and a cool-down of 300, this gives 100 at 1200 and 0 at 1300. The
  // signed casts let it fall below 0 instead of wrapping.
  return static_cast<int64_t>(tower().getTowerVO()->getRobtimestamp()) + rules::towerRobCoolDown() - now();
}

}  // namespace

bool TowerRoleDetail::init() {
  if (!initFramed("tower/role_detail.xml")) return false;
  onClick("btn_rob", [this] { rob(); });
  onClick("btn_stop", [this] { stop(); });
  if (lumo::Widget* box = find("prize_list")) box->removeAllWidget();
  // The content stays hidden until the summary is there, and the popup until a host has been
  // named, so an unfilled layout is not seen.
  getContentBox()->setVisible(false);
  setVisible(false);

  // Only this host's summary fills the popup: another screen may ask for another player's.
  onReply<msg::role::MessageGetRoleInfoResponse>(eMessageRole_GetRoleInfo_C, [this](const auto& reply) {
    if (reply.role().roleid() == roleId_) load();
  });
  // A recall or a skipped wait leads on to the raid only when the raid was asked for here.
  const auto proceed = [this](CommData&) {
    // A plain recall through btn_stop brings the same reply, but with robbing_ false, and then
    // nothing follows.
    if (robbing_) sureRobAndHost();
  };
  onReply(eMessageTower_CancelHost_C, proceed);
  onReply(eMessageTower_ClearRobCD_C, proceed);
  const auto refused = [this](CommData& data) {
    // Drops the pending raid, so that the reply to a later recall does not start it.
    robbing_ = false;
    toastIfRefused(&data);
  };
  onRefusal(eMessageTower_CancelHost_C, refused);
  onRefusal(eMessageTower_ClearRobCD_C, refused);
  return true;
}

void TowerRoleDetail::load(uint32_t floor, uint32_t slot, uint64_t roleId) {
  floor_ = floor;
  slot_ = slot;
  roleId_ = roleId;
  setVisible(true);
}

void TowerRoleDetail::onEnter() {
  RightClosePanel::onEnter();
  // Needs the role id, so the load that takes floor, slot and role must run before the popup
  // enters.
  requests::getRoleInfo(roleId_);
}

int TowerRoleDetail::hostingMinutes() const { return rules::hostingMinutes(floor_); }

void TowerRoleDetail::takeHost() {
  host_ = engine::makeHandle<FloorHostVO::HostVO>();
  const FloorHostVO& hosts = *tower().getFloorHostVO();
  if (const auto* listed = findIn(hosts.getHostList(), roleId_, &FloorHostVO::HostVO::getRoleID)) {
    // A copy: the floor's list is replaced by each of its replies while the popup is open.
    host_->setSlot(listed->getSlot());
    host_->setRoleID(listed->getRoleID());
    host_->setHeroID(listed->getHeroID());
    host_->setRoleName(listed->getRoleName());
    host_->setBattlePoint(listed->getBattlePoint());
    host_->setTimeStamp(listed->getTimeStamp());
    return;
  }
  // Not in the floor's list: the values come from the player's own models, with the slot that was
  // given to load.
  host_->setSlot(slot_);
  host_->setRoleID(player().getRoleID());
  host_->setHeroID(account().getLeader());
  host_->setRoleName(player().getRoleName());
  host_->setBattlePoint(player().getBattlePoint());
  host_->setTimeStamp(tower().getTowerVO()->getHostTimestamp());
}

void TowerRoleDetail::load() {
  const RoleBaseVO* summary = otherRoles().getRoleBaseVO(roleId_);
  // The content stays hidden without a summary; the reply for this role calls load again.
  if (!summary) return;
  getContentBox()->setVisible(true);
  // Must come before the lines below, which read start time, name and hero from host_.
  takeHost();

  const uint64_t start = host_->getTimeStamp();
  if (auto* trained = find<TimeLabel>("label_cutdown")) {
    trained->setCallfuncTextChange(guarded(this, [this](TimeLabel*, int seconds, const std::string&) {
      updatePrize(seconds);
      updateEffectivePower();
    }));
    trained->setCallfuncOver([](TimeLabel*) {});
    // Training that began at 1000 and lasts 10 minutes gives the range 1000 to 1600.
    trained->setTimeRange(start, start + static_cast<uint64_t>(hostingMinutes()) * 60);
  }
  setText("label_name", host_->getRoleName());
  setText("role_level", summary->getLevel());
  if (auto* head = find<AvatarIconRole>("avatar_role")) head->setHeroCID(static_cast<int>(host_->getHeroID()));
  if (lumo::Widget* box = find("prize_list")) {
    box->removeAllWidget();
    prizeList_ = PrizeList::create(kPrizeSide, false, true, PrizeList::Direction::Horizontal);
    prizeList_->setGap(kPrizeGap);
    prizeList_->ignoreAnchorPointForPosition(true);
    box->addWidget(prizeList_);
    // The new list is empty. With the old amounts kept, updatePrize could see no change and leave
    // it so.
    lastAmounts_[0] = lastAmounts_[1] = -1;
  }

  if (auto* heroes = find<lumo::HBox>("formation_list")) fillFormationRow(*heroes, *summary, kHeroesShown);

  const bool own = roleId_ == player().getRoleID();
  setShown("btn_rob", !own);
  setShown("btn_stop", own);
  // Fills the new list at once instead of at the label's next change. A start later than the local
  // clock counts as 0 seconds.
  updatePrize(static_cast<int>(std::max<int64_t>(0, now() - static_cast<int64_t>(start))));
  updateEffectivePower();
}

void TowerRoleDetail::updatePrize(int seconds) {
  const TowerCfg* row = cfgRow<TowerCfg>(static_cast<int>(floor_));
  if (!row || !prizeList_) return;
  const std::vector<int>* rewards[2] = {&row->getPracticereward1(), &row->getPracticereward2()};
  int amounts[2] = {};
  for (int i = 0; i < 2; ++i) amounts[i] = static_cast<int>(rules::hostingPaid(*rewards[i], seconds));
  // The label calls in whenever its text changes; the icons are set again only when one of the two
  // amounts differs.
  if (amounts[0] == lastAmounts_[0] && amounts[1] == lastAmounts_[1]) return;
  lastAmounts_[0] = amounts[0];
  lastAmounts_[1] = amounts[1];
  PrizeList::Triples shown;
  for (int i = 0; i < 2; ++i) {
    // The config gives the first two numbers of the triple and the gathered amount is the third. A
    // reward with fewer than two numbers is left out.
    if (rewards[i]->size() >= 2) shown.push_back({(*rewards[i])[0], (*rewards[i])[1], amounts[i]});
  }
  prizeList_->setData(shown);
}

void TowerRoleDetail::updateEffectivePower() {
  if (!host_) return;
  setText("label_power", TowerInfo::hostPowerNow(*host_, floor_));
}

void TowerRoleDetail::rob() {
  if (!host_) return;
  // Training that has run its full time can no longer be raided: begun at 1000 for 10 minutes, it
  // is closed from 1600 on.
  if (now() >= static_cast<int64_t>(host_->getTimeStamp()) + int64_t{hostingMinutes()} * 60)
    return towerToast("otherTimeLimit");
  int allowed = 0;
  const bool mayClear = tower().getRobInfo(allowed);
  // With 5 raids allowed, a count of 4 passes and a count of 5 stops here.
  if (static_cast<int64_t>(tower().getTowerVO()->getRobTimes()) >= allowed) return towerToast("timesNotEnough");
  if (robWaitLeft() <= 0) {
    robbing_ = true;
    return sureRobAndHost();
  }
  if (!mayClear) {
    towerToast(formatText(towerTip("vip_open2"), tower().getRobResetVIP()));
    return;
  }
  // A skipped wait leads on to the raid.
  confirmClearRobWait(this, [this](bool sent) { robbing_ = sent; });
}

void TowerRoleDetail::sureRobAndHost() {
  // Read anew on each pass: the first may find the player in training and ask him, and the pass
  // after the recall's reply goes on to the battle once this is 0.
  const uint32_t hosting = tower().getTowerVO()->getHostFloor();
  if (hosting != 0) {
    AlertView::Alert(formatText(towerTip("rob_continue"), hosting), kLeaveHosting, true,
                     guarded(this, [this](int tag) { handlerAlert(static_cast<unsigned>(tag)); }));
    return;
  }
  // Cleared before the battle starts, so that a late reply cannot start a second one.
  robbing_ = false;
  const RoleBaseVO* summary = otherRoles().getRoleBaseVO(roleId_);
  TowerBattleMgr::getInstance()->startTowerRobBattle(floor_, slot_, summary ? summary->getRoleName() : "");
  hide();
}

void TowerRoleDetail::stop() {
  if (!host_) return;
  if (now() >= static_cast<int64_t>(host_->getTimeStamp()) + int64_t{hostingMinutes()} * 60)
    return towerToast("usTimeLimit");
  AlertView::Alert(towerTip("stopHostTips"), kStopHosting, true,
                   guarded(this, [this](int tag) { handlerAlert(static_cast<unsigned>(tag)); }));
}

void TowerRoleDetail::handlerAlert(unsigned tag) {
  switch (tag) {
    // Stays set only if stopHosting returns true; the recall's reply then runs sureRobAndHost
    // again.
    case kLeaveHosting: robbing_ = requests::stopHosting(); break;
    case kStopHosting:
      // Here the player only ends his own training, so the reply must not lead on to a raid asked
      // for earlier.
      robbing_ = false;
      requests::stopHosting();
      hide();
      break;
    default: break;
  }
}

}  // namespace velmora
