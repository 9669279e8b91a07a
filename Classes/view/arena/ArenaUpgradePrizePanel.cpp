/*
 * Fills the promotion popup with a heading and a centred row of rewards. The base class sets up
 * the band, loadData stores the rewards, and showData lays them out, so they have to be stored
 * before showData runs. On exit the popup lowers the flag that ArenaScene raised, which lets the
 * scene's timer open what waits next.
 */
#include "Classes/view/arena/ArenaUpgradePrizePanel.h"

#include "Classes/app/Lang.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/view/common/reward/PrizeTitle.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr float kBandHeight = 260;
constexpr Size kPrizeCell{96, 133};

lumo::Widget* createHeading(float width, float height) {
  lumo::Box* row = lumo::Box::create();
  row->setPosition(width * 0.5f, height - 40);
  row->setWidth(360);
  addPrizeTitle(*row, Lang::get("view", "arena", "label", "prize_title"), kFlowersOut);
  return row;
}

/// The icon at the top of the cell and its name at the foot; null for rewards that are neither properties nor items.
lumo::Widget* createPrizeCell(const PrizeRes& prize) {
  lumo::Widget* icon = makeRewardIcon(prize);
  lumo::Label* name = makeRewardName(prize, prize.type == CommonResourceType::Property ? 20 : 18);
  // A cell needs both parts; a reward that lacks either gets none.
  if (!icon || !name) return nullptr;

  lumo::Box* cell = lumo::Box::create();
  cell->setContentSize(kPrizeCell);
  cell->addWidget(icon);
  icon->setPercentX(50);
  icon->setTop(0);
  cell->addWidget(name);
  name->setPercentX(50);
  name->setBottom(0);
  return cell;
}

}  // namespace

bool ArenaUpgradePrizePanel::init() {
  return CommonResult::init("arena_2/text_up_succ.png", kBandHeight, 0, ExitType::Button, 0, true);
}

void ArenaUpgradePrizePanel::showData(lumo::Box* box) {
  const auto [width, height] = box->getContentSize();
  box->addWidget(createHeading(width, height));

  lumo::HBox* row = lumo::HBox::create();
  row->setPosition(width * 0.5f, 120);
  row->setPercentWidth(100);
  row->setHAlign(lumo::HAlign::Middle);
  // The gap lies between cells: two cells of 96 take 96 + 50 + 96 = 242, centred in the full
  // width.
  row->setHGap(50);
  for (const PrizeRes& prize : prizes_) {
    // A null cell is skipped, so it leaves no hole in the row.
    if (lumo::Widget* cell = createPrizeCell(prize)) row->addWidget(cell);
  }
  box->addWidget(row);
}

void ArenaUpgradePrizePanel::onExit() {
  CommonResult::onExit();
  // Done on exit and not in a button's handler, so it does not depend on how the popup was closed.
  arena().setPanelShowing(false);
}

}  // namespace velmora
