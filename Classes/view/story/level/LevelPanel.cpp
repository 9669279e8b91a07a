/*
 * Shows what a level costs and gives, and turns its buttons into fights, sweeps or purchases. init
 * fills in what the config row holds, while updateUIData fills in what can change and runs again
 * after replies. A story level whose chapter must be pulled first hides itself, sends the request
 * and appears on the reply. zone_ is non-null once init has succeeded, so the other methods use it
 * unchecked.
 */
#include "Classes/view/story/level/LevelPanel.h"

#include "Classes/app/Lang.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/battle/modes/GoldBallBattleMgr.h"
#include "Classes/battle/modes/GuardBattleMgr.h"
#include "Classes/battle/modes/PveBattleMgr.h"
#include "Classes/comm/requests/Level.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/story/StoryWidgets.h"
#include "Classes/view/story/level/StoryHostingPanel.h"

namespace velmora {
namespace {

using rules::ZoneType;

constexpr Color kCheaperColor{177, 246, 96};

ZoneType typeOf(const AreaZoneCfg& zone) { return static_cast<ZoneType>(zone.getZone_type()); }

std::string refillTitle() { return Lang::get("view", "buy", "label", "stroty_reset"); }

void fightActivityLevel() {
  const ActivityInfo::ActivityData* activity = activities().getActivityData(activities().getActivityID());
  if (!activity) return;
  // Either manager is held as a WarriorBattleMgr, so one startBattle call serves both modes.
  WarriorBattleMgr* mode =
      activity->sort == ActivitySort::Story1 ? GoldBallBattleMgr::getInstance() : WarriorBattleMgr::getInstance();
  mode->startBattle(activity->id, activities().getSectionID());
}

}  // namespace

std::string LevelPanel::getBuffPath(int kind) { return storyui::buffPicture("story_2/buff_%d.png", kind); }

bool LevelPanel::init(uint32_t levelId) {
  levelId_ = levelId;
  zone_ = cfgRow<AreaZoneCfg>(levelId);
  // An id without a config row, or a layout that does not load, fails here, before any handler is
  // registered.
  if (!zone_ || !initPopup("story/storyDetail.xml", {.effect = Effect::None})) return false;
  bindButtons();
  updateUICfg();
  storyui::addWealthBar(*this);

  onReply(eMessageLevel_BuyLevelTimes_C, [this](CommData&) { updateUIData(); });
  onReply(eMessageLevel_Hosting_C, [this](CommData&) { updateUIData(); });
  onReply(eMessageLevel_Chapter_C, [this](CommData&) {
    awaitsChapter_ = false;
    setVisible(true);
    updateUIData();
  });
  // Without its chapter the level cannot show.
  onRefusal(eMessageLevel_ChapterList_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    hide();
  });
  onRefusal(eMessageLevel_Chapter_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    // Only a panel still waiting for its chapter closes; one that already shows its level keeps it
    // and just gives the toast.
    if (awaitsChapter_) hide();
  });
  return true;
}

void LevelPanel::bindButtons() {
  onClick("btn_back", [this] { hide(); });
  onClick("btn_fight", [this] { onFightClicked(); });
  onClick("btn_add", [this] { buyLevelTimes(); });
  for (const auto& [id, kind] : {std::pair{"btn_sweep_1", Sweep::Once}, std::pair{"btn_sweep_n", Sweep::Many}}) {
    lumo::Widget* button = find(id);
    if (button) button->setTag(static_cast<int>(kind));
    // The closure holds its own copy of the kind, as the loop's pair is gone by the time of a
    // click.
    bindClick(button, [this, kind = kind] { sweep(kind); });
  }
}

void LevelPanel::onEnter() {
  using namespace guide;
  ViewPanel::onEnter();
  complete({kFirstLevel, kSecondLevel, kFourthLevel, kBossLevel, kFifthLevel, kElite}, 2);
  complete({kThirdLevel, kHiddenCache}, 1);
  pullChapterData();
}

void LevelPanel::onShowAnimate() {
  ViewPanel::onShowAnimate();
  // Set again after the base's part of the animation, so that a level waiting for its chapter
  // stays hidden while the popup opens.
  setVisible(!awaitsChapter_);
}

void LevelPanel::pullChapterData() {
  // Only story levels can wait. The flag is set before the request goes out, because onShowAnimate
  // and the refusal handler both read it.
  awaitsChapter_ = rules::isStoryLevel(*zone_) && story().isNeedPullChapterData(zone_->getChapter_id());
  setVisible(!awaitsChapter_);
  if (!awaitsChapter_) return updateUIData();
  // The chapter id is copied into the closure, so making the request again needs nothing from the
  // panel.
  ask([chapterId = static_cast<uint32_t>(zone_->getChapter_id())] { return requests::getChapter(chapterId); });
}

// Meant to run once, from init: the prize list is not cleared first, so a second call would add
// the same icons again.
void LevelPanel::updateUICfg() {
  setImage("level_bg", typeOf(*zone_) == ZoneType::Elite ? "story_2/hard_level_bg.png" : "story_2/normal_level_bg.png");
  setText("level_name", zone_->getName());
  setText("level_desc", zone_->getDescription());
  setText("text_coin", zone_->getMoney());
  setText("text_exp", zone_->getExp_player());

  lumo::Widget* prizes = find("list_view");
  if (!prizes) return;
  for (const int itemId : zone_->getReward_show()) {
    prizes->addWidget(makeRewardIcon(itemReward(itemId)));
  }
}

void LevelPanel::updateUIData() {
  // There is no default case: a new ZoneType needs its own line here, or its figures stay as the
  // layout has them.
  switch (typeOf(*zone_)) {
    case ZoneType::Normal:
    case ZoneType::Elite:
    case ZoneType::Extra: updateUIDataStory(); break;
    case ZoneType::Activity: updateUIDataActivityCoinExp(); break;
    case ZoneType::Flight: updateUIDataRichTempFlight(); break;
    case ZoneType::Guard: updateUIDataGuard(); break;
  }
  using namespace guide;
  // Each number is one above the number onEnter completed for the same guide: 3 after 2, and 2
  // after 1 for kThirdLevel.
  guide::show({kFirstLevel, kSecondLevel, kFourthLevel, kBossLevel, kFifthLevel}, 3);
  guide::show(kThirdLevel, 2);
}

void LevelPanel::updateUIDataStory() {
  setText("text_strength", story().getLevelStrength(levelId_));
  if (story().isInBuffTime(levelId_)) showBuff();

  if (const LevelVO* level = story().getLevelVO(levelId_)) {
    showRecord(*level);
  } else if (lumo::Widget* description = find("level_desc")) {
    description->setWidth(800);  // there are no stars beside it
  }
  // Without a record entriesLeft gives 0, so a level with a limit of 3 reads "0/3".
  setText("text_last_count", formatText("%d/%d", entriesLeft(), zone_->getNum_into()));
}

void LevelPanel::showBuff() {
  const int kind = story().getBuffCfg(zone_->getChapter_id()).kind;
  setShown("icon_buff", true);
  setImage("icon_buff", getBuffPath(kind));
  // The strength figure changes colour for this kind of buff alone; other kinds show just their
  // icon.
  if (kind == rules::ChapterBuff::kStrength) setTextColor("text_strength", kCheaperColor);
}

void LevelPanel::showRecord(const LevelVO& level) {
  setShown("hbox_star", typeOf(*zone_) != ZoneType::Extra);
  // The cap keeps a grade above the full one from asking for stars beyond the last. A grade of 2
  // changes star_1 and star_2 and leaves the rest as the layout drew them.
  for (uint32_t star = 1; star <= std::min(level.getGrade(), rules::kFullGrade); ++star) {
    setImage(formatText("star_%d", star), "story_2/star_21.png");
  }

  const int left = entriesLeft();
  setShown("btn_add", left < 1);
  setTextColor("text_last_count", left < 1 ? Color::kRed : Color::kWhite);
  setShown("btn_sweep_1", level.getGrade() != 0);
  setShown("btn_sweep_n", level.getGrade() != 0);
  // Only the multiple sweep is switched off at zero entries. The single one stays usable, since
  // sweep offers to buy entries when doSweep turns it down.
  setUsable("btn_sweep_n", left >= 1);
  setText("btn_sweep_n", formatText(Lang::get("view", "story", "hosting", "sweep"), left));
}

void LevelPanel::updateUIDataActivityCoinExp() {
  // The cost comes from the section chosen in the activity, not from zone_; without such a row the
  // text is left alone.
  if (const auto* section = cfgRow<AreaZoneCfg>(activities().getSectionID())) {
    setText("text_strength", section->getEnergy_need());
  }
  setShown("hbox_latest_count", false);
}

void LevelPanel::updateUIDataRichTempFlight() { setShown("hbox_latest_count", false); }

int LevelPanel::entriesLeft() const {
  const LevelVO* level = story().getLevelVO(levelId_);
  return level ? rules::levelEntriesLeft(*zone_, level->getPassedTimes(), level->getBuyTimes()) : 0;
}

void LevelPanel::onFightClicked() {
  if (rules::isStoryLevel(*zone_)) {
    fightStoryLevel();
  } else if (typeOf(*zone_) == ZoneType::Activity) {
    fightActivityLevel();
  } else if (typeOf(*zone_) == ZoneType::Guard) {
    GuardBattleMgr::getInstance()->startBattle(activities().getActivityID(), activities().getSectionID());
  }
  // Reached on every path, also when the click ended in an offer to buy entries instead of a
  // battle.
  NewbieMgr::getInstance()->fadeOutNewbie();
}

void LevelPanel::fightStoryLevel() {
  // A refused fight becomes an offer to buy entries, and neither flag below is set.
  if (!story().doFight(levelId_)) return buyLevelTimes();
  // The battle can change the chapter's records, so they are marked for pulling again before it
  // starts.
  if (ChapterVO* chapter = story().getChapterVO()) chapter->setNeedPullData(true);
  story().setNeedPlayUnlockEffect(true);
  PveBattleMgr::getInstance()->startBattle(levelId_);
}

void LevelPanel::sweep(Sweep kind) {
  const auto explain = [](const char* key, int vipLevel) {
    return formatText(Lang::get("view", "story", "error", key), vipLevel);
  };
  const LevelVO* level = story().getLevelVO(levelId_);
  if (!level) return;
  // Sweeping takes either the privilege that canSweep reports or a full grade on this level; the
  // toast names the VIP level that lifts the need for stars.
  if (!story().canSweep() && level->getGrade() != rules::kFullGrade) {
    return ToastView::Toast(explain("not_enough_star", story().getFirstOpenSweepVIPLevel()));
  }

  // With five entries left Many asks for 5. With one left it asks for 1, and so passes the check
  // below without the privilege for several.
  const int count = kind == Sweep::Many ? entriesLeft() : 1;
  if (count > 1 && !story().canSweeepN()) {
    return BuyMgr::getInstance()->Buy(BuyMgr::BuyType::MoneyShort, refillTitle(),
                                      explain("sweep_vip", story().getFirstOpenSweepNVIPLevel()), nullptr);
  }
  if (kind == Sweep::Once && !story().doSweep(levelId_, 1)) return buyLevelTimes();
  // A count of 0 goes no further than StoryHostingPanel::init, which turns it down.
  ViewMgr::getInstance()->open<StoryHostingPanel>(levelId_, static_cast<uint32_t>(count));
}

void LevelPanel::buyLevelTimes() {
  if (!story().doBuyLevelTimes(levelId_)) return ToastView::Toast(story().getCommonTips());

  uint32_t price = 0;
  uint32_t left = 0;
  uint32_t limit = 0;
  // This call also fills in price, left and limit, so it has to come before Buy reads them.
  const std::string prompt = story().getFmtStringBuyLevelCount(levelId_, price, left, limit);
  // Holds the id by value, so that confirming the purchase does not reach back into the panel.
  const auto buy = [id = levelId_] { requests::buyLevelTimes(id); };
  // With a limit of 5 and left at 2, Buy is given 3 and 5. The subtraction is unsigned, so left
  // must not exceed limit.
  BuyMgr::getInstance()->Buy(BuyMgr::BuyType::Buy, refillTitle(), prompt, buy, price, BuyMgr::TimesType::Residue,
                             limit - left, limit);
}

}  // namespace velmora
