/*
 * Fills the popup that tells why a guard dungeon is closed and what it holds. show() goes through
 * create() into open(), which reads the activity's row, loads the layout and sets the texts, then
 * has createHeros() and createPrize() add the icons. Those two look the defence row up again from
 * activityId_, so open() must store the id before it calls them.
 */
#include "Classes/view/guard/GuardTips.h"

#include "Classes/app/Lang.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/guard/GuardPanel.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"

namespace velmora {
namespace {

constexpr const char* kTipsLayout = "guard/guard_tips.xml";
constexpr const char* kTipsPictures = "res/";
constexpr float kTipsBoxSide = 70;
constexpr float kTipsIconScale = 0.81f;

// An activity leads to its defence through the first entry of its zone list; further zones are not
// looked at. Callers must expect null.
const DefendCfg* defenceOf(int activityId) {
  const auto* row = cfgRow<ActivityCfg>(activityId);
  return row ? cfgRow<DefendCfg>(rules::elementOr(row->getZone(), 0)) : nullptr;
}

/// A centred column for one icon.
lumo::Widget* slotWith(lumo::Widget* icon) {
  lumo::HBox* column = lumo::HBox::create();
  column->setHAlign(lumo::HAlign::Middle);
  lumo::Box* box = lumo::Box::create();
  box->setContentSize({kTipsBoxSide, kTipsBoxSide});
  // With the anchor respected, position (35, 35) puts the icon's anchor point in the middle of the
  // 70 by 70 box.
  icon->ignoreAnchorPointForPosition(false);
  icon->setScale(kTipsIconScale);
  icon->setPosition(kTipsBoxSide / 2, kTipsBoxSide / 2);
  box->addWidget(icon);
  column->addWidget(box);
  return column;
}

}  // namespace

void GuardTips::show(int activityId) {
  if (GuardTips* tips = create(activityId)) ViewMgr::getInstance()->showPanel(tips);
}

bool GuardTips::open(int activityId) {
  activityId_ = activityId;
  const auto* row = cfgRow<ActivityCfg>(activityId_);
  // The row is tested first, so an unknown activity loads no layout; it is also read further down
  // without another test.
  if (!row || !initPopup(kTipsLayout, {.maskOpacity = 0, .closeOutside = true})) return false;
  setImage("activity_title", kTipsPictures + row->getTitle());
  setText("activity_desc", row->getOp_description());
  // Why the card would not open: the level first, since a dungeon above it stays closed on its days too.
  setText("activity_state",
          GuardListItem::isOpenFunc(activityId_)
              ? Lang::get("view", "guard", "tips", "closed_today")
              : formatText(Lang::get("view", "activity", "error", "not_enough_level"), row->getOpen()));
  createHeros();
  createPrize();
  return true;
}

void GuardTips::createHeros() {
  auto* heroes = find<lumo::BaseBox>("activity_heros");
  const DefendCfg* defence = defenceOf(activityId_);
  // A missing defence row leaves the popup open with its texts, only without defenders.
  if (!heroes || !defence) return;
  for (const std::vector<int>& hero : defence->getHero()) {
    if (hero.empty()) continue;
    AvatarIcon* avatar = AvatarIcon::create(IconSize::Medium);
    avatar->setCid(static_cast<unsigned>(hero[0]));
    // The defenders are only shown here, so their icons take no touches.
    avatar->setTouchEnabled(false);
    heroes->addWidget(slotWith(avatar));
  }
}

void GuardTips::createPrize() {
  auto* prizes = find<lumo::BaseBox>("activity_prize");
  const DefendCfg* defence = defenceOf(activityId_);
  if (!prizes || !defence) return;
  for (const int itemId : defence->getReward_show()) {
    prizes->addWidget(slotWith(makeRewardIcon(itemReward(itemId), {.size = IconSize::Medium})));
  }
}

}  // namespace velmora
