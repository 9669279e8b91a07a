/*
 * Shows the tower's daily reward before it is taken and again afterwards. Both popups look the
 * rewards up in the config row of the floor that getHisfloor gives, through dailyRewardOf and
 * fillList, so their lists agree as long as that floor stays the same. The first popup reads from
 * the model whether the reward is taken, sends the request on a click and closes without waiting
 * for the reply. The second puts the list in a centred row and lowers a flag in the arena's model
 * as it leaves.
 */
#include "Classes/view/tower/TowerPrize.h"

#include <string>
#include <vector>

#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Tower.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/reward/PrizeList.h"
#include "Classes/view/common/reward/PrizeTitle.h"
#include "Classes/view/tower/TowerTexts.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ListView.h"

namespace velmora {
namespace {

constexpr int kCellSide = 96;
constexpr uint16_t kCellGap = 20;
/// Four rewards fit; a longer list scrolls in this width.
constexpr size_t kFittingPrizes = 5;
// Four cells of 96 with three gaps of 20 come to 4 * 96 + 3 * 20 = 444, so four rewards fill this
// width exactly.
constexpr float kListWidth = 444;

/// The daily reward of the floor that the reward follows; none without its row.
PrizeList::Triples dailyRewardOf(uint32_t floor) {
  const TowerCfg* row = cfgRow<TowerCfg>(static_cast<int>(floor));
  return row ? row->getDailyreward() : PrizeList::Triples{};
}

/// The rewards in a horizontal list, as wide as they are or scrolling in a fixed width.
void fillList(lumo::Widget& list, const PrizeList::Triples& rewards) {
  PrizeList* prizes = PrizeList::create(kCellSide, true, false, PrizeList::Direction::Horizontal);
  prizes->setGap(kCellGap);
  prizes->ignoreAnchorPointForPosition(true);
  prizes->setData(rewards);
  // The list's own width can be read only after setData has filled it. Three rewards keep that
  // width; five or more get 444 and scroll.
  list.setWidth(rewards.size() < kFittingPrizes ? prizes->getContentSize().width : kListWidth);
  list.addWidget(prizes);
}

}  // namespace

bool TowerPrize::init() {
  if (!initFramed("tower/prize.xml")) return false;
  onTouch({"btn_get"}, [this](lumo::Widget* widget, lumo::TouchType type) { handlerFunc(widget, type); });
  updatePrizeList();
  return true;
}

void TowerPrize::updatePrizeList() {
  const TowerVO& state = *tower().getTowerVO();
  const uint32_t floor = state.getHisfloor();
  const bool taken = state.getGotRewards() != 0;
  setShown("img_received", taken);
  setUsable("btn_get", !taken);
  if (auto* list = find<lumo::ListView>("list_prize")) {
    // Emptied first, so a second call replaces the rewards instead of adding to them.
    list->removeAllWidget();
    fillList(*list, dailyRewardOf(floor));
  }
  setText("prize_desc", formatText(towerTip("prize_desc"), floor));
}

void TowerPrize::handlerFunc(lumo::Widget* /*widget*/, lumo::TouchType type) {
  // The other touch phases end here, so that one tap does not send several requests.
  if (type != lumo::TouchType::Click) return;
  requests::drawTowerReward(area_);
  hide();
}

bool TowerPrizeResult::init() {
  return CommonResult::init("art_label/congratulations.png", 260, 0, ExitType::Button, 0, true);
}

void TowerPrizeResult::onExit() {
  arena().setPanelShowing(false);
  CommonResult::onExit();
}

void TowerPrizeResult::showData(lumo::Box* box) {
  if (!box) return;
  const engine::Size size = box->getContentSize();

  addPrizeHeading(*box, towerTip("prize_title"));

  auto* row = lumo::HBox::create();
  row->setPercentWidth(100);
  row->setHAlign(lumo::HAlign::Middle);
  row->setHGap(50);
  row->setPosition({size.width * 0.5f, 120});
  box->addChild(row);
  auto* list = lumo::ListView::create();
  list->setLayoutType(lumo::LayoutType::Horizontal);
  list->setPercentX(50);
  list->setPercentY(50);
  fillList(*list, dailyRewardOf(tower().getTowerVO()->getHisfloor()));
  row->addWidget(list);
}

}  // namespace velmora
