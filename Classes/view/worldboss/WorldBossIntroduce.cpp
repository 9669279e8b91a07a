/*
 * Shows one boss as a popup, found by its index in the guide list and then by the activity id of
 * that entry. The config row supplies the name picture, the description and the item ids, and each
 * id becomes a scaled icon centred in a square box of the list.
 */
#include "Classes/view/worldboss/WorldBossIntroduce.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/ListView.h"

namespace velmora {
namespace {

constexpr const char* kIntroLayout = "world_boss/bossIntroduce.xml";
constexpr const char* kIntroPictures = "res/";
constexpr float kIntroCellSide = 63;
// About 0.73: 86 units of icon shrink to the 63 of the cell's side.
constexpr float kIntroIconScale = kIntroCellSide / 86;

}  // namespace

void WorldBossIntroduce::Show(int index) {
  if (WorldBossIntroduce* popup = create(index)) ViewMgr::getInstance()->showPanel(popup);
}

bool WorldBossIntroduce::open(int index) {
  const auto* entry = rules::elementAt(worldBoss().getBossGuideList(), index);
  // The row is looked up before the popup is set up, so an unknown index or activity makes open()
  // fail.
  const auto* row = entry ? cfgRow<BossBossshowCfg>(entry->activityId) : nullptr;
  // It shows at once, without popping in.
  if (!row || !initPopup(kIntroLayout, {.maskOpacity = 0, .closeOutside = true, .effect = Effect::None})) return false;
  setImage("boss_name", kIntroPictures + row->getArt_name());
  setText("boss_desc", row->getDescription());
  auto* list = find<lumo::ListView>("list_view");
  // Without the list the popup still opens, with name and description only.
  if (!list) return true;
  // Each element names the item that the boss may give.
  for (const int itemId : row->getReward_show()) {
    lumo::Box* cell = lumo::Box::create();
    cell->setContentSize({kIntroCellSide, kIntroCellSide});
    lumo::Widget* icon = makeRewardIcon(itemReward(itemId), {.size = IconSize::Medium, .tips = TipsType::Intro});
    icon->setScale(kIntroIconScale);
    // The anchor has to count for the position: with the anchor at the icon's middle and the
    // position at 50 percent, its centre lands at 31.5, 31.5 of the 63-unit cell.
    icon->ignoreAnchorPointForPosition(false);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPercentPosition(50, 50);
    cell->addWidget(icon);
    list->addWidget(cell);
  }
  return true;
}

}  // namespace velmora
