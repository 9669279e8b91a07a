/*
 * Shows the details of an item for an icon, either on a floating card or in a popup that gets the
 * cid. `show` picks the way by the tips' type. The card is a named child of the running scene that
 * all tips share: `obtain` finds or builds it, `showFor` fills it from the item table and places
 * it with `getTargetPos`. It remembers the tips that filled it last, and `hide` relies on this to
 * leave alone a card that now serves another icon.
 */
#include "Classes/view/common/widget/icon/ItemIconTips.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/ItemIntroPanel.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace velmora {
namespace {

/// Above every panel.
constexpr int kCardZ = 99'999'999;

/// The floating card. The running scene owns it; between two showings it is hidden.
class DetailCard : public ViewNode {
 public:
  // Looked up by name on each call instead of kept in a static pointer, so a change of scene
  // leaves nothing dangling. The cast is unchecked: no other child of the scene may bear `kName`.
  static DetailCard* existing() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene ? static_cast<DetailCard*>(scene->getChildByName(kName)) : nullptr;
  }

  /// Null without a scene or the layout.
  static DetailCard* obtain() {
    if (DetailCard* card = existing()) return card;
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    DetailCard* card = scene ? engine::makeWith<DetailCard>(&DetailCard::initWithLxml, "obj_detail.xml") : nullptr;
    if (!card) return nullptr;
    card->setName(kName);
    // `setPosition` then means the lower left corner, which is what `getTargetPos` works out.
    card->ignoreAnchorPointForPosition(true);
    // `loadUIXml` may build the card long before anything is to be shown.
    card->setVisible(false);
    scene->addChild(card, kCardZ);
    return card;
  }

  void showFor(const ItemIconTips* tips, const ItemCfg& item) {
    const int cid = tips->getCId();
    std::string description = item.getDesc();
    // Works in place, hence the copy of the table's text.
    ItemInfo::replaceDesc(description, cid);

    if (auto* icon = find<ItemIcon>("detail_item")) icon->setCid(cid);
    setText("detail_name", item.getName());
    setTextColor("detail_name", ItemIconTips::getColorByQuality(item.getQuality()));
    setText("text_owned", Lang::get("view", "item", "label", "owned"));
    setText("detail_hasNum", bag().getItemNum(cid));
    setText("detail_desc", description);

    shownFor_ = tips;
    setPosition(tips->getTargetPos(getUIReader()->getRootWidget()->getContentSize()));
    Node::setVisible(true);
  }

  bool isShownFor(const ItemIconTips* tips) const { return shownFor_ == tips; }

 private:
  static constexpr char kName[] = "ItemDetailCard";

  // Weak because the card outlives the tips that it served. It is only compared, never followed.
  WeakHandle<const ItemIconTips> shownFor_;
};

}  // namespace

// The type must be stored before `loadUIXml`, which reads it to decide whether to build the card
// ahead.
bool ItemIconTips::init(TipsType type, int cid) {
  type_ = type;
  cid_ = cid;
  loadUIXml();
  return Widget::init();
}

void ItemIconTips::loadUIXml() const {
  if (type_ == TipsType::Floating) loadUIXmlFloating();
}

void ItemIconTips::loadUIXmlFloating() { DetailCard::obtain(); }

void ItemIconTips::setTipsType(TipsType type) {
  // Before the new type is stored: `hide` acts only while `type_` is still Floating, so the other
  // order would leave the card on screen.
  if (type != type_) hide();
  type_ = type;
}

void ItemIconTips::show() {
  switch (type_) {
    case TipsType::Floating: return showUIXmlFloating();
    case TipsType::Intro: return showUIXmlPanel();
    case TipsType::Origin: return showUIXmlOrigin();
    case TipsType::None: return;
  }
}

// The row is looked up first, so an unknown cid neither builds a card nor changes the present one.
void ItemIconTips::showUIXmlFloating() {
  const ItemCfg* item = cfgRow<ItemCfg>(cid_);
  if (DetailCard* card = item ? DetailCard::obtain() : nullptr) card->showFor(this, *item);
}

// Needs no look-up here, unlike its two neighbours: the panel's own `init` fails for an unknown
// item, and `open` then shows nothing.
void ItemIconTips::showUIXmlPanel() { ItemIntroPanel::open(CommonResourceType::Item, cid_); }

void ItemIconTips::showUIXmlOrigin() {
  if (cfgRow<ItemCfg>(cid_)) ViewMgr::getInstance()->showPanel(PanelType::ItemOrigin, Value(cid_));
}

void ItemIconTips::hide() {
  // Uses `existing` rather than `obtain`, so that hiding never builds a card.
  const DetailCard* card = type_ == TipsType::Floating ? DetailCard::existing() : nullptr;
  if (card && card->isShownFor(this)) hideUIXmlFloating();
}

// Hides the card whichever tips it was shown for; `hide` makes that check first.
void ItemIconTips::hideUIXmlFloating() {
  if (Node* card = DetailCard::existing()) card->setVisible(false);
}

void ItemIconTips::purgeUIXml() {
  if (Node* card = DetailCard::existing()) card->removeFromParent();
}

Color ItemIconTips::getColorByQuality(unsigned quality) { return getColorWithItemQuality(static_cast<int>(quality)); }

// Measures from the attached node or, without one, from the tips themselves. In a window 640 high,
// take a card 200 high and an icon 100 high. With the icon's middle at 500, its bottom is at 450
// and the card goes below it, at (450 - 200) * 0.6 = 150. With the middle at 200, its top is at
// 250 and the card goes above it, at 250 + (640 - 250 - 200) * 0.4 = 326.
Vec2 ItemIconTips::getTargetPos(Size cardSize) const {
  const Node* icon = attachedNode_ ? attachedNode_.get() : this;
  const Size window = engine::Director::getInstance().getWinSize();
  const Vec2 half = icon->getContentSize().center();
  const float middle = icon->convertToWorldSpace(half).y;
  const float bottom = middle - half.y;
  const float top = middle + half.y;
  return {(window.width - cardSize.width) / 2, middle > window.height / 2
                                                   ? (bottom - cardSize.height) * 0.6f
                                                   : top + (window.height - top - cardSize.height) * 0.4f};
}

void ItemIconTips::onExit() {
  hide();
  Widget::onExit();
}

}  // namespace velmora
