/*
 * Fills the page of a player in a team and keeps it current from the model behind teamwar().
 * TeamwarMain::init binds the buttons, the grid of places and the server messages, then calls
 * updateUI, which sets everything once; later messages redo just the parts they can change. The
 * cells hold no copy of a member: a fill or a click looks him up again by his index in the member
 * list. Choosing a hero sends a request, and the grid shows the result when the reply or a member
 * notice comes.
 */
#include "Classes/view/modes/teamwar/TeamwarMain.h"

#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/battle/modes/TeamBattleMgr.h"
#include "Classes/comm/requests/Team.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/modes/teamwar/TeamwarExchangePanel.h"
#include "Classes/view/modes/teamwar/TeamwarFightInvitePanel.h"
#include "Classes/view/modes/teamwar/TeamwarFigure.h"
#include "Classes/view/modes/teamwar/TeamwarFormationPanel.h"
#include "Classes/view/modes/teamwar/TeamwarPlayerInfoPanel.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

// The grid has as many cells as a team has places, not as it has members, so that empty places
// show as waiting.
constexpr unsigned kPlaces = TeamwarInfo::kTeamSize;
// How many box_reward_ widgets updateOtherReward fills; entries beyond these are not shown.
constexpr int kRewardShown = 2;
constexpr float kRewardScale = 0.45f;
constexpr engine::Color kNotFought{254, 0, 0};
constexpr engine::Color kAllFought{108, 255, 0};

std::string teamwarText(const char* group, const char* key) { return Lang::get("view", "teamwar", group, key); }

/// An entry of the extra reward: its icon and count, in the box.
void showRewardEntry(lumo::Widget* box, const std::vector<int>& entry) {
  // The box is emptied first because a notice of battle times fills it again; without this, icons
  // and counts would pile up. An entry of fewer than three numbers leaves it empty.
  box->removeAllWidget();
  if (entry.size() < 3) return;
  // The count stands beside the icon, which shows none; an item is the smaller icon.
  const PrizeRes reward{static_cast<CommonResourceType>(entry[0]), static_cast<uint32_t>(entry[1]),
                        static_cast<uint32_t>(entry[2])};
  lumo::Widget* icon = makeRewardIcon(reward, {.size = IconSize::Medium,
                                               .propertySize = IconSize::Large,
                                               .tips = TipsType::Floating,
                                               .count = RewardCount::Hidden});
  // Without an icon the count is still shown: an entry whose third number is 20 reads "x20".
  if (icon) {
    icon->setScale(kRewardScale);
    icon->setPosition({20, 35});
    box->addWidget(icon);
  }
  lumo::Label* count = lumo::Label::create("x" + std::to_string(entry[2]), "yuanti", 18);
  count->setAnchorPoint({0, 0.5f});
  count->setTextColor(engine::Color::kWhite);
  count->enableOutline(engine::Color::kBlack, 1);
  count->setPosition({45, 35});
  box->addWidget(count);
}

}  // namespace

// A layout without role_icon fails here, since the icon carries most of what updateCell shows and
// takes the click.
bool TeamwarMainCell::init() {
  if (!initWithLxml("teamwar/teamMainCell.xml")) return false;
  setFocusBlurEffect(FocusBlurEffect::None);
  return find<AvatarIcon>("role_icon") != nullptr;
}

// Sets the cell for a member or for an empty place. In a team of three, indexes 0 to 2 find a
// member, while 3 and 4 get null and show the waiting text. The icon is set in both cases, so that
// a cell filled before keeps nothing of its former member.
void TeamwarMainCell::updateCell(unsigned index) {
  const TeamwarInfo& team = teamwar();
  const TeamwarInfo::MemberData* member = rules::elementAt(team.getMemberList(), index);
  setShown("text_waiting", !member);
  setShown("name_status", member != nullptr);

  auto* icon = find<AvatarIcon>("role_icon");
  if (!icon) return;
  // The first member of the list is marked as captain; an empty first place gets no mark.
  icon->showCaptain(index == 0 && member);
  icon->showExchange(member && team.isMyself(static_cast<int>(index)));
  icon->setQuality(member ? static_cast<HeroQualityEnum>(member->quality) : HeroQualityEnum::None);
  icon->setCid(member ? member->heroId : 0);
  icon->setLevel(member ? member->level : 0);
  icon->setStars(member ? member->star : 0);
  icon->setTouchEnabled(member != nullptr);
  // An empty place also loses the click handler that an earlier member may have left on the icon.
  if (!member) {
    icon->setTouchCallfunc(nullptr);
    return;
  }
  setText("role_name", member->name);
  setFmtStrStatus(find<lumo::Label>("text_progress"), static_cast<int>(member->progress));
  // The click keeps the index, not the member, whose pointer may not outlast a change of the list.
  bindClick(icon, [index] { onPlayerClicked(index); });
}

// Picks one of three texts by the battles fought. If each member has 3 battles, 0 or less reads as
// not fought, 1 and 2 show the progress out of 3, and 3 or more reads as the limit reached.
void TeamwarMainCell::setFmtStrStatus(lumo::Label* label, int progress) {
  if (!label) return;
  const auto times = static_cast<int>(rules::teamBattlesEach());
  if (progress <= 0) {
    label->setText(teamwarText("label", "no_fight"));
    label->setTextColor(kNotFought);
  } else if (progress < times) {
    label->setText(formatText(teamwarText("label", "fighting"), progress, times));
    label->setTextColor(engine::Color::kWhite);
  } else {
    label->setText(teamwarText("label", "limit_fight"));
    label->setTextColor(kAllFought);
  }
}

// Another member's place opens his popup by role id, the player's own opens the choice of hero.
// The member is looked up anew, because he may have left since the cell was filled; then nothing
// opens.
void TeamwarMainCell::onPlayerClicked(unsigned index) {
  const TeamwarInfo& team = teamwar();
  const TeamwarInfo::MemberData* member = rules::elementAt(team.getMemberList(), index);
  if (!member) return;
  if (!team.isMyself(static_cast<int>(index))) {
    ViewMgr::getInstance()->open<TeamwarPlayerInfoPanel>(member->roleId);
    return;
  }
  TeamwarExchangePanel* list = TeamwarExchangePanel::create();
  if (!list) return;
  // The choice only sends the request; the grid changes with the reply bound in TeamwarMain::init.
  list->setCallfuncSelect([](uint32_t heroId) { requests::chooseTeamHero(heroId); });
  ViewMgr::getInstance()->showPanel(list);
}

bool TeamwarMain::init() {
  if (!initWithLxml("teamwar/teamMain.xml")) return false;
  onClick("btn_exit", [] { requests::leaveTeam(); });
  onClick("btn_fight", [this] { startBattle(); });
  onClick("btn_world_invite", [this] { openInvitation(); });
  onClick("btn_formation", [] {
    if (TeamwarFormationPanel* seats = TeamwarFormationPanel::create()) ViewMgr::getInstance()->showPanel(seats);
  });

  // The grid must be bound before updateUI below, which loads it; a layout without the grid fails
  // the page.
  grid_ = GridBinder(*this, "grid_view");
  grid_.cells<TeamwarMainCell>([] { return size_t{kPlaces}; },
                               [](TeamwarMainCell& cell, unsigned i) { cell.updateCell(i); });
  if (!grid_.get()) return false;
  grid_.get()->setPageMode(true);
  grid_.get()->setSorptionMode(true);
  onReply(eMessageTeam_ChooseHero_C, [this](CommData&) { grid_.fresh(); });  // a refused hero says why
  onNotice(eMessageTeam_NotifyMemberInfo_S, [this](CommData&) { grid_.fresh(); });
  // A battle can change a member's progress, the team's completion and the extra reward, so all
  // three are shown anew.
  onNotice(eMessageTeam_NotifyBattleTimes, [this](CommData&) {
    grid_.fresh();
    setShown("text_complete", teamwar().isComplete());
    updateOtherReward();
  });
  updateUI();
  return true;
}

// The button and the cooling box are judged by the same reading of the clock, so they cannot
// disagree: with an end of 1000, at 999 the box shows and the button is unusable, at 1000 it is
// the other way round.
void TeamwarMain::updateUI() {
  const TeamwarInfo& team = teamwar();
  const auto now = static_cast<int64_t>(lumo::TimeUtil::getTimestamp());
  const auto coolEnd = static_cast<int64_t>(team.getCollingTime());
  setShown("btn_exit", !team.isFought());
  setUsable("btn_fight", coolEnd <= now);

  const RoleCfg* target = cfgRow<RoleCfg>(static_cast<int>(team.getTarget()));
  // A target that the tables lack leaves the name blank.
  setText("target_name", target ? target->getName() : std::string());
  if (RolePlayer* figure = standFigure(find("target_pos"), team.getTarget())) figure->setTouchPlaySoundAction(true);

  grid_.load();

  const bool cooling = coolEnd > now;
  setShown("hbox_cooling", cooling);
  if (auto* countdown = find<TimeLabel>("text_time"); countdown && cooling) {
    // When the countdown ends, the page frees the fight button by itself, without waiting for a
    // message.
    countdown->setCallfuncOver([this](TimeLabel*) {
      setShown("hbox_cooling", false);
      setUsable("btn_fight", true);
    });
    countdown->countDownTo(static_cast<uint64_t>(coolEnd));
  }
  setShown("text_complete", team.isComplete());
  updateOtherReward();
}

// Shows the extra reward, or hides its whole row while the model has none. It runs from updateUI
// and again on each notice of battle times.
void TeamwarMain::updateOtherReward() {
  const std::vector<std::vector<int>>* reward = teamwar().getExtraReward();
  setShown("hbox_other_prize", reward != nullptr);
  if (!reward) return;
  setText("complete_num", teamwar().getCompleteNum());
  // Widget names count from 1 and entries from 0: box_reward_1 takes entry 0, box_reward_2 entry
  // 1. A box without an entry is hidden.
  for (int i = 1; i <= kRewardShown; ++i) {
    const std::string id = "box_reward_" + std::to_string(i);
    const std::vector<int>* entry = rules::elementAt(*reward, i - 1);
    setShown(id, entry != nullptr);
    if (auto* box = find(id); box && entry) showRewardEntry(box, *entry);
  }
}

// Relies on updateUI to keep the button unusable during the cool-down.
void TeamwarMain::startBattle() const { TeamBattleMgr::getInstance()->startBattle(teamwar().getTarget()); }

// Inviting is for the captain; another member gets a message instead of the panel.
void TeamwarMain::openInvitation() const {
  if (!teamwar().isCaptain()) return ToastView::Toast(teamwarText("msg", "not_captain"));
  if (TeamwarFightInvitePanel* invitation = TeamwarFightInvitePanel::create())
    ViewMgr::getInstance()->showPanel(invitation);
}

}  // namespace velmora
