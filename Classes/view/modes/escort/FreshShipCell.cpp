/*
 * Draws one quality of cargo as a button, with a selection frame, a grey state and a result
 * animation that reports back through cellFunc when it has settled. Focus brings up a tips card
 * that is added to the running scene instead of the cell, so that it can lie over the whole panel;
 * blur and exit must take it down again. The cells share one card through a static weak pointer,
 * and each cell that has been focused holds it strongly.
 */
#include "Classes/view/modes/escort/FreshShipCell.h"

#include "Classes/view/modes/escort/EscortParts.h"

#include <array>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/reward/PrizeList.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

// placeTips() reckons with this size and does not measure the loaded card, so a change to the
// card's layout has to be repeated here.
constexpr Size kTipsSize{368, 190};
constexpr float kResultY = 133;
constexpr int kTipsZ = 99999999;
// Indexed by quality - 1, so the order of the entries is the order of the qualities.
constexpr std::array kPictures{"white_quality.png", "green_quality.png", "blue_quality.png", "purple_quality.png",
                               "orange_quality.png"};

std::string escortTime(int quality) {
  return formatText(Lang::get("view", "escort", "label", "escort_time"), escort().getEscortTime(quality));
}

}  // namespace

std::string FreshShipCell::qualityName(int quality) {
  std::vector<std::string> names;
  // One language text holds all names, separated by commas: from "A,B,C", quality 2 gives "B" and
  // quality 4 an empty string.
  lumo::StringUtil::split(Lang::get("view", "escort", "label", "ship_descs"), ",", &names);
  return quality >= 1 && static_cast<size_t>(quality) <= names.size() ? names[quality - 1] : std::string();
}

std::string FreshShipCell::qualityPicture(int quality) {
  if (quality < 1 || static_cast<size_t>(quality) > kPictures.size()) return {};
  return std::string("escort/") + kPictures[quality - 1];
}

bool FreshShipCell::init(int quality) {
  layout_ = Layout("escort/ship_quality_cell.xml");
  if (!Button::init() || !layout_.getRoot()) return false;
  setUpState(layout_.getRoot());
  quality_ = quality;
  layout_.setImage("ship_quality", qualityPicture(quality));
  layout_.setText("ship_name", qualityName(quality));
  layout_.setTextColor("ship_name", getColorWithItemQuality(quality));
  result_ = Armature::create("ui_effect/escort/data.xml");
  result_->setVisible(false);
  result_->ignoreAnchorPointForPosition(false);
  // Centred across the cell: at a width of 200 the animation stands at x 100.
  result_->setPosition({getContentSize().width * 0.5f, kResultY});
  addChild(result_);
  return true;
}

void FreshShipCell::setSelected(bool selected) {
  if (auto* frame = layout_.findOptional("ship_selected")) frame->setVisible(selected);
}

void FreshShipCell::updateGray(bool grey) {
  // The picture alone turns grey; the name keeps its quality colour.
  if (auto* picture = layout_.find<lumo::Image>("ship_quality")) {
    picture->setFilter(grey ? lumo::Image::FilterType::Gray : lumo::Image::FilterType::None);
    picture->setGrayPercent(100);
  }
}

void FreshShipCell::playAnimature(PlayType type) {
  result_->setVisible(true);
  // The result plays, then settles with its "Activating" glow.
  result_->play(
      std::vector<std::string>{type == PlayType::Stayed ? "EscortFailedQuality" : "EscortUpdateQuality", "Activating"});
  result_->setMovementEventCallfunc([this](Armature*, Armature::MovementEventType event, const std::string& name) {
    // Two animations play in a row, and the end of the first also arrives here. Waiting for the
    // second by name makes the panel redraw after the whole result instead of halfway through it.
    if (event != Armature::MovementEventType::Complete || name != "Activating") return;
    if (cellFunc) cellFunc();
  });
}

void FreshShipCell::onFocus() {
  Button::onFocus();
  // Takes over the card that another cell has made, or loads it if no cell holds one. It is
  // refilled on each focus, because it may still show another cell's quality.
  tips_ = m_showTips.lock();
  if (!tips_) {
    tips_ = std::make_shared<Layout>("escort/ship_tips.xml");
    m_showTips = tips_;
  }
  lumo::Widget* tips = tips_->getRoot();
  if (!tips) return;
  tips_->setText("label_name", qualityName(quality_));
  tips_->setTextColor("label_name", getColorWithItemQuality(quality_));
  tips_->setText("escort_time", escortTime(quality_));
  const EscortRewardCfg* row = escort().getPrizeByLv(player().getLv(), static_cast<uint32_t>(quality_));
  escortparts::showPrizes(tips_->find("hbox_prize"), row ? row->getRewardall() : escortparts::PrizeTriples{});
  // The card may still hang in a scene from an earlier focus, and a node can have just one parent.
  tips->removeFromParent();
  tips->setLocalZOrder(kTipsZ);
  placeTips(*tips);
  if (engine::Scene* scene = engine::director().getRunningScene()) scene->addChild(tips);
}

void FreshShipCell::onBlur() {
  Button::onBlur();
  if (tips_ && tips_->getRoot()) tips_->getRoot()->removeFromParent();
}

void FreshShipCell::onExit() {
  // The card is a child of the scene, so it would stay on screen when the cell leaves if it were
  // not removed here.
  if (tips_ && tips_->getRoot()) tips_->getRoot()->removeFromParent();
  Button::onExit();
}

void FreshShipCell::placeTips(lumo::Widget& tips) const {
  const Size window = engine::director().getWinSize();
  const Vec2 corner = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  const Size size = getContentSize();
  const auto across = [&] {
    // Tries the cell's left edge, then its right edge, then the window's. With a window 960 wide
    // and a cell at x 700 that is 120 wide, 260 to the right is too little for 368, but 820 to the
    // left is enough, so the card starts at 452.
    if (kTipsSize.width <= window.width - corner.x) return corner.x;
    if (kTipsSize.width <= corner.x + size.width) return corner.x + size.width - kTipsSize.width;
    return window.width - kTipsSize.width;
  };
  tips.ignoreAnchorPointForPosition(true);
  // Above the cell if there is room, else below it, else centred over it. In a window 640 high, a
  // cell at y 200 with height 180 leaves 260 above, so the card of 190 sits at y 380.
  if (kTipsSize.height <= window.height - (corner.y + size.height)) {
    tips.setPosition({across(), corner.y + size.height});
  } else if (kTipsSize.height <= corner.y) {
    tips.setPosition({across(), corner.y - kTipsSize.height});
  } else {
    tips.setPosition(
        {corner.x + (size.width - kTipsSize.width) * 0.5f, corner.y + (size.height - kTipsSize.height) * 0.5f});
  }
}

}  // namespace velmora
