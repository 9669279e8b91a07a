#include "Classes/view/sevenlogin/SevenLoginPanel.h"

#include <string>

#include "Classes/app/Lang.h"
#include "Classes/app/NotifyMgr.h"
#include "Classes/comm/requests/Operation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/icon/ResIcon.h"
#include "Classes/view/shop/gacha/GachaShowHero.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/GridView.h"

namespace velmora {
namespace {

using State = OperationInfo::SevenLoginState;

/// The grid shows three days at a time, and its arrows and its opening scroll go by three.
constexpr unsigned kDaysInView = 3;
constexpr engine::Size kRewardBox{90, 90};
constexpr engine::Vec2 kRewardCentre{45, 45};
constexpr float kHighlightScale = 41.0f / 43.0f;
/// A reward is fine when the fourth number of its entry is not 0.
constexpr size_t kHighlight = 3;
constexpr float kBubbleTime = 2.0f;
constexpr float kFirstReveal = 1.0f;
constexpr float kNextReveal = 0.05f;

std::string sevenText(const char* group, int key) {
  return Lang::get("view", "sevenlogin", group, std::to_string(key));
}

/// A day that the model has no state for yet (before the first list) is shown as missed, and cannot be taken.
State stateAt(unsigned index) { return rules::elementOr(operations().getSevenloginList(), index, State::Missed); }

}  // namespace

// A day.

bool SevenLoginCell::init() { return initWithLxml("sevenlogin/sevenloginCell.xml"); }

void SevenLoginCell::updateCell(unsigned index) {
  const int day = static_cast<int>(index) + 1;
  setText("text_day", sevenText("day", day));
  const State state = stateAt(index);

  if (auto* button = find<ArtFontBtn>("btn_status")) {
    button->setTag(day);
    button->setText(sevenText("btn", static_cast<int>(state)));
    button->setEnabled(state == State::Claimable);
    button->setVisible(state != State::Taken);
    bindClick(button, [day, state] {
      if (state != State::Claimable) return;
      operations().setSelectedIndex(static_cast<uint32_t>(day));
      requests::takeSevenDayReward(static_cast<uint32_t>(day));
    });
  }
  setShown("img_complete", state == State::Taken);

  lumo::Widget* strip = find("hbox_reward");
  if (!strip) return;
  strip->removeAllWidget();
  const CheckinSevenonlinedayCfg* row = cfgRow<CheckinSevenonlinedayCfg>(day);
  if (!row) return;
  for (const std::vector<int>& entry : row->getReward()) {
    // Each reward is type, id, count and its highlight; a shorter one is left out.
    if (entry.size() <= kHighlight) continue;
    lumo::Box* box = lumo::Box::create();
    box->setContentSize(kRewardBox);
    ResIcon* icon = makeResIcon(
        {static_cast<CommonResourceType>(entry[0]), static_cast<uint32_t>(entry[1]), static_cast<uint32_t>(entry[2])},
        IconSize::Medium, TipsType::Intro, true);
    icon->ignoreAnchorPointForPosition(false);
    icon->setPosition(kRewardCentre);
    box->addChild(icon);
    if (entry[kHighlight] != 0) {
      Armature* glow = Armature::create("ui_effect/importantIcon/data.xml", false);
      glow->setScale(kHighlightScale);
      glow->setPosition(kRewardCentre);
      box->addChild(glow);
      glow->play("ImportantIcon", -1, -1);
    }
    strip->addWidget(box);
  }
}

// The panel.

bool SevenLoginPanel::init() {
  if (!initPopup("sevenlogin/sevenlogin.xml", {.effect = Effect::None})) return false;
  onClick("btn_back", [this] { hide(); });

  grid_ = GridBinder(*this, "grid_view");
  lumo::GridView* grid = grid_.get();
  if (!grid) return false;
  grid->setScrollDirection(lumo::ScrollDirection::Vertical);
  grid->setSorptionMode(true);
  grid_
      .cells<SevenLoginCell>([] { return static_cast<size_t>(operations().getSevenLoginMaxNum()); },
                             [] { return SevenLoginCell::create(0); },
                             [](SevenLoginCell& cell, unsigned index) { cell.updateCell(index); })
      .arrows("btn_arrow_up", "btn_arrow_down", kDaysInView);
  grid_.load();
  // The grid opens on the latest days; before the first list there are none.
  const uint32_t days = operations().getCreateDay();
  if (const unsigned steps = days == 0 ? 0 : (days - 1) / kDaysInView * kDaysInView; steps > 0) {
    grid->next(steps, false, -1.0f);
  }
  grid_.updateArrows();

  onReply(eMessageOperation_GetSevenOnlineReward_C, [this](CommData&) { showTaken(); });
  // The server may have given the day before the connection went: what it holds is asked for once the game is back.
  onRefusal(eMessageOperation_GetSevenOnlineReward_C, [this](CommData& refusal) {
    if (refusal.isConnectionLost()) {
      ask([] { return requests::getSevenDayInfo(); });
    } else {
      toastIfRefused(&refusal);
    }
  });
  onNotice(eMessageOperation_GetSevenOnlineInfo_S, [this](CommData&) { grid_.fresh(); });
  return true;
}

void SevenLoginPanel::onEnter() {
  // Only the heroes won while the panel is open are revealed here.
  NotifyMgr& notices = *NotifyMgr::getInstance();
  while (notices.hasNotify(NotifyMgr::Type::NewHero)) notices.removeNotify(NotifyMgr::Type::NewHero);
  revealing_ = false;
  ViewPanel::onEnter();
}

void SevenLoginPanel::onCrossDay() { grid_.fresh(); }

void SevenLoginPanel::showTaken() {
  const auto day = static_cast<int>(operations().getSelectedIndex());
  if (const CheckinSevenonlinedayCfg* row = cfgRow<CheckinSevenonlinedayCfg>(day)) {
    for (const PrizeRes& reward : rules::rewardsOf(row->getReward())) {
      if (reward.type == CommonResourceType::Hero) {
        heroPrizes_.push_back(reward);
      } else {
        BubbleView::bubble(static_cast<BubbleInfo::Type>(reward.type), reward.object, static_cast<int>(reward.count), 0,
                           kBubbleTime, "");
      }
    }
  }
  if (!heroPrizes_.empty() && !revealing_) revealLater(kFirstReveal);
  grid_.fresh();
}

void SevenLoginPanel::revealLater(float delay) {
  scheduleOnce("Show", delay, [this](float) { showHeroPanel(heroPrizes_.front()); });
}

void SevenLoginPanel::showHeroPanel(const PrizeRes& /*prize*/) {
  NotifyMgr& notices = *NotifyMgr::getInstance();
  const NotifyMgr::NotifyData notice = notices.getNotify(NotifyMgr::Type::NewHero);
  if (notice.type != NotifyMgr::Type::NewHero) {
    revealing_ = false;
    return;
  }
  const engine::ValueVector& value = notice.value.asValueVector();
  const auto heroId = value.empty() ? 0U : value[0].asUnsigned();
  const bool asFragments = value.size() >= 2 && value[1].asBool();
  notices.removeNotify(NotifyMgr::Type::NewHero);
  // The fragments are those of the hero that the server announced.
  const RoleCfg* hero = cfgRow<RoleCfg>(static_cast<int>(heroId));
  const auto fragments = asFragments && hero ? static_cast<uint32_t>(hero->getBack_num()) : 0U;

  GachaShowHero* reveal = GachaShowHero::create(GachaShowHero::NumType::RevealOnly, 0, heroId, fragments);
  if (!reveal) {
    revealLater(kNextReveal);
    return;
  }
  // It covers the window, wherever the panel stands.
  reveal->ignoreAnchorPointForPosition(true);
  reveal->setPosition(convertToNodeSpace({0, 0}));
  addChild(reveal, 10);
  reveal->setCallFunc([this] {
    revealing_ = false;
    revealLater(kNextReveal);
  });
  revealing_ = true;
  reveal->playShowAnim();
}

}  // namespace velmora
