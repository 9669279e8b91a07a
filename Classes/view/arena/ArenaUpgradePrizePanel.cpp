#include "Classes/view/arena/ArenaUpgradePrizePanel.h"

#include "Classes/base/Lang.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/common/widget/label/PropLabel.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr float kBandHeight = 260;
constexpr Size kPrizeCell{96, 133};

lumo::Widget* createHeading(float width, float height) {
  lumo::Box* row = lumo::Box::create();
  row->setPosition(width * 0.5f, height - 40);
  row->setWidth(360);
  lumo::Image* left = lumo::Image::create("comm/flower_title_01.png");
  left->setScaleX(-1);
  row->addWidget(left);
  left->setLeft(-80);
  lumo::Image* right = lumo::Image::create("comm/flower_title_01.png");
  row->addWidget(right);
  right->setRight(-80);
  auto* caption = lumo::Label::create(Lang::get("view", "arena", "label", "prize_title"), "kangtingliu", 24);
  caption->setTextColor(Color::kBlack);
  caption->enableOutline(Color::kWhite, 2);
  row->addWidget(caption);
  caption->setPercentX(50);
  return row;
}

/// The icon at the top of the cell and its name at the foot; null for rewards that are neither properties nor items.
lumo::Widget* createPrizeCell(const PrizeRes& prize) {
  lumo::Widget* icon = nullptr;
  lumo::Label* name = nullptr;
  if (prize.type == CommonResourceType::Property) {
    const auto property = static_cast<PropertyTypeEnum>(prize.object);
    PropIcon* propIcon = PropIcon::create(IconSize::Large);
    propIcon->setPropType(property);
    propIcon->setNum(static_cast<int>(prize.count));
    icon = propIcon;
    name = PropLabel::create(property);
    name->setFontSize(20);
  } else if (prize.type == CommonResourceType::Item) {
    ItemIcon* itemIcon = ItemIcon::create();
    itemIcon->setCid(static_cast<int>(prize.object));
    itemIcon->setNum(static_cast<int>(prize.count));
    itemIcon->setShowDetail(true);
    itemIcon->setTipsType(TipsType::Floating);
    itemIcon->setSize(IconSize::Large);
    icon = itemIcon;
    name = ItemLabel::create(prize.object);
    name->setFontSize(18);
  } else {
    return nullptr;
  }
  name->setFontName("yuanti");
  name->enableOutline(Color::kBlack, 1);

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
  row->setHGap(50);
  for (const PrizeRes& prize : prizes_) {
    if (lumo::Widget* cell = createPrizeCell(prize)) row->addWidget(cell);
  }
  box->addWidget(row);
}

void ArenaUpgradePrizePanel::onExit() {
  CommonResult::onExit();
  arena().setPanelShowing(false);
}

}  // namespace velmora
