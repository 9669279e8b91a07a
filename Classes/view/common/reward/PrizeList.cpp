/*
 * Turns rewards into cells of a horizontal or vertical box. Triples pass through
 * `rules::rewardsOf` and end in `setPrizes`, which drops the old cells and builds one for each
 * reward, framed or plain. Both kinds of cell rest on `createSquare`, which scales an icon from
 * its own side to the list's side. The side and the two flags are set in `init` and must be there
 * before the first cell is made.
 */
#include "Classes/view/common/reward/PrizeList.h"

#include "Classes/model/rules/Rewards.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr float kLargeIconSide = IconStyle::sideOf(IconSize::Large);
constexpr float kSmallPictureSide = 32;

// Both kinds of cell use this for items, so an item shows floating tips in either; the property
// icons made here are given no tips.
ItemIcon* createItemIcon(uint32_t cid) {
  ItemIcon* icon = ItemIcon::create();
  icon->setCid(static_cast<int>(cid));
  icon->setShowDetail(true);
  icon->setTipsType(TipsType::Floating);
  return icon;
}

lumo::Label* createCountLabel(const std::string& text) {
  lumo::Label* label = lumo::Label::create(text, "yuanti", 20);
  label->setTextColor(Color::kWhite);
  label->enableOutline(Color::kBlack, 1);
  return label;
}

}  // namespace

bool PrizeList::init(int size, bool framed, bool showTimes, Direction direction, const Triples* prizes) {
  side_ = static_cast<float>(size);
  framed_ = framed;
  showTimes_ = showTimes;
  // The box must have its layout before `setData` adds cells to it. Without prizes the list starts
  // empty and can be filled later.
  if (!createBox(direction)) return false;
  if (prizes) setData(*prizes);
  return true;
}

bool PrizeList::createBox(Direction direction) {
  if (direction == Direction::Vertical) return initAs(lumo::LayoutType::Vertical, lumo::WidgetType::VBox);
  if (!initAs(lumo::LayoutType::Horizontal, lumo::WidgetType::HBox)) return false;
  // A row is as high as one cell. A column is given no height here, since that depends on how many
  // cells it holds.
  setHeight(side_);
  return true;
}

void PrizeList::setData(const Triples& prizes) { setPrizes(rules::rewardsOf(prizes)); }

void PrizeList::setPrizes(const std::vector<PrizeRes>& prizes) {
  removeAllWidget();
  // Each reward gets its own cell in the order given; two entries of the same item are not added
  // together.
  for (const PrizeRes& prize : prizes) addWidget(framed_ ? createFrameCell(prize) : createCell(prize));
}

lumo::Widget* PrizeList::createFrameCell(const PrizeRes& prize) const {
  const auto count = static_cast<int>(prize.count);
  if (prize.type == CommonResourceType::Item) {
    ItemIcon* icon = createItemIcon(prize.object);
    icon->setNum(count);
    return createSquare(icon, kLargeIconSide);
  }
  if (prize.type == CommonResourceType::Property) {
    PropIcon* icon = PropIcon::create();
    icon->setPropType(static_cast<PropertyTypeEnum>(prize.object));
    icon->setNum(count);
    return createSquare(icon, kLargeIconSide);
  }
  // The empty square keeps the place of a reward of another type, so the cells after it do not
  // move up.
  return createSquare(nullptr, kLargeIconSide);
}

lumo::Widget* PrizeList::createCell(const PrizeRes& prize) const {
  lumo::HBox* cell = lumo::HBox::create();
  cell->setGap(5);
  cell->setHeight(side_);
  cell->setVAlign(lumo::VAlign::Middle);
  cell->ignoreAnchorPointForPosition(true);

  if (prize.type == CommonResourceType::Item) {
    cell->addWidget(createSquare(createItemIcon(prize.object), kLargeIconSide));
  } else if (prize.type == CommonResourceType::Property) {
    const auto property = static_cast<PropertyTypeEnum>(prize.object);
    // The picture and the icon it falls back on differ in size, so each passes its own side to
    // `createSquare`. In a list of side 48 the picture of 32 is scaled by 1.5.
    if (const std::string picture = getPropIcon(property); !picture.empty()) {
      cell->addWidget(createSquare(lumo::Image::create(picture), kSmallPictureSide));
    } else {
      // A currency with no picture of a line's size, as honour, shows the picture of its icon.
      PropIcon* icon = PropIcon::create(IconSize::Small);
      icon->setPropType(property);
      cell->addWidget(createSquare(icon, IconStyle::sideOf(IconSize::Small)));
    }
  } else {
    cell->addWidget(createSquare(nullptr, kLargeIconSide));
    // Returns before the labels, so an empty square has no "x" or count beside it.
    return cell;
  }

  if (showTimes_) cell->addWidget(createCountLabel("x"));
  cell->addWidget(createCountLabel(std::to_string(prize.count)));
  return cell;
}

lumo::Widget* PrizeList::createSquare(lumo::Widget* icon, float iconSide) const {
  lumo::Box* square = lumo::Box::create();
  square->setContentSize({side_, side_});
  square->ignoreAnchorPointForPosition(true);
  if (icon) {
    // With the anchor in force, the position below is that of the icon's anchor point and not of
    // its corner.
    icon->ignoreAnchorPointForPosition(false);
    // `iconSide` must be the icon's side before scaling, or it will not fill the square: 96 shown
    // in a square of 32 needs a third.
    icon->setScale(side_ / iconSide);
    icon->setPosition(centreOf(*square));
    square->addWidget(icon);
  }
  return square;
}

std::string PrizeList::getPropIcon(PropertyTypeEnum property) {
  switch (property) {
    case PropertyTypeEnum::GameCoin: return "comm/coin_m.png";
    case PropertyTypeEnum::Money: return "comm/hunyu_m.png";
    case PropertyTypeEnum::Exp: return "comm/exp_m.png";
    case PropertyTypeEnum::Strength: return "comm/jiechao_m.png";
    // The empty string sends `createCell` to a `PropIcon` instead. A picture added above is scaled
    // as one with a side of 32.
    default: return {};
  }
}

}  // namespace velmora
