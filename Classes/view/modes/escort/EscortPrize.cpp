/*
 * Shows the result of an arrived cargo in a band whose height depends on whether anyone robbed it.
 * The model supplies everything: level and quality pick the reward row, the number of robberies
 * picks the column of that row, and the robbers' names fill up to two lines. The OK button steps
 * the escort panel back and then closes this view.
 */
#include "Classes/view/modes/escort/EscortPrize.h"

#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/view/common/reward/PrizeList.h"
#include "Classes/view/common/reward/PrizeTitle.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/modes/escort/EscortPanel.h"
#include "Classes/view/modes/escort/EscortParts.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr float kTallBox = 326;
constexpr float kShortBox = 216;
constexpr float kPlateHeight = 30;
constexpr float kHeaderGap = 24;

/// The goods of the rewarded cargo for the times it was robbed; none for a count that has no column.
PrizeList::Triples rewardsFor(const EscortRewardCfg* row, uint32_t robbed) {
  // A cargo robbed once takes its goods from the second column, one robbed twice from the third.
  if (!row) return {};
  switch (robbed) {
    case 0: return row->getRewardall();
    case 1: return row->getRewardone();
    case 2: return row->getRewardtwo();
    default: return {};
  }
}

}  // namespace

bool EscortPrize::init() {
  // The height has to be settled here, before showData fills the band; robbers need 110 more for
  // their lines.
  const bool robbed = !escort().getRobedNames().empty();
  return CommonResult::init("art_label/congratulations.png", robbed ? kTallBox : kShortBox, 0, ExitType::Button, 0,
                            true);
}

void EscortPrize::addHeader(lumo::Box& box) {
  const std::string caption = Lang::get("view", "escort", "label", "prize_title");
  lumo::Label* title = addPrizeHeading(box, caption, 0, kPlateHeight).caption;
  title->ignoreAnchorPointForPosition(false);
  // With the anchor in use again, y = 30 / 2 = 15 puts the caption's anchor, not its corner, at
  // half the plate's height.
  title->setY(kPlateHeight / 2);
}

void EscortPrize::showData(lumo::Box* box) {
  if (!box) return;
  addHeader(*box);
  layout_ = Layout("escort/prize.xml");
  lumo::Widget* root = layout_.getRoot();
  if (!root) return;
  // Below the header, across the band.
  const Size band = box->getContentSize();
  const float height = band.height - kPrizeHeadingDrop - kHeaderGap;
  // Resized before it is placed, since the position is worked out from the new size: y comes to 0,
  // the foot of the band, and a root of 500 in a band of 600 would start at x = 50.
  root->setContentSize({root->getContentSize().width, height});
  root->setPosition({(band.width - root->getContentSize().width) * 0.5f, height - root->getContentSize().height});
  box->addWidget(root);

  const EscortInfo& model = escort();
  const EscortRewardCfg* row = model.getPrizeByLv(model.getLevel(), model.getPrizeQuality());
  escortparts::showPrizes(layout_.find("prize_list"), rewardsFor(row, model.getRobbedTimes()), true);
  // Every robber's line shows the same goods, as the row holds one loss for each robbery.
  const auto loss = [&](const char* id) {
    escortparts::showPrizes(layout_.find(id), row ? row->getRewardloss() : escortparts::PrizeTriples{});
  };
  const auto& names = model.getRobedNames();
  // Both lines start hidden; one name then brings back the first, and two names bring back both.
  layout_.setShown("robed_01", false);
  layout_.setShown("robed_02", false);
  layout_.setShown("vbox_rob", !names.empty());
  if (names.size() == 1 || names.size() == 2) {
    layout_.setShown("robed_01", true);
    loss("loss_01");
    layout_.setText("rob_name1", names[0]);
  }
  if (names.size() == 2) {
    layout_.setShown("robed_02", true);
    loss("loss_02");
    layout_.setText("rob_name2", names[1]);
  }
  if (ArtFontBtn* ok = getPositiveButton()) {
    ok->setTouchCallfunc([this](lumo::Widget*, lumo::TouchType type) {
      if (type == lumo::TouchType::Click) closeFunc();
    });
  }
}

void EscortPrize::closeFunc() {
  // Takes a single step back, which from the ship leads to the main view and reloads it. Without
  // an open escort panel, just this view closes.
  if (auto* panel = ViewMgr::getInstance()->getPanel<EscortPanel>(PanelType::Escort)) panel->clickReturn();
  hide();
}

}  // namespace velmora
