/*
 * Fills the card that describes one item, in three parts (top, centre and bottom), and runs the
 * action buttons at its foot. The card keeps the item's entity id and no pointer, and looks the
 * item up in the bag again for each part and each click. load() with an item stores the id and
 * three display modes, then fills the parts, which read them, and shows the card. updateItem()
 * repeats this with the stored modes, or hides the card once the bag no longer has the item. The
 * hidden_ flag tells show(), updateItem() and the click handler whether the card is in use.
 */
#include "Classes/view/shop/bag/BagItemInfo.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/EquipInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/rules/ItemActions.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/screen/Slide.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/compound/GemCompound.h"
#include "Classes/view/equip/compound/TreasureCompound.h"
#include "Classes/view/hero/exp/ItemUseToHero.h"
#include "Classes/view/shop/bag/ItemSellPanel.h"
#include "engine/base/Log.h"
#include "engine/core/Services.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScrollView.h"

namespace velmora {
namespace {

// The buttons appear in this order. Each flag is a single bit, whose position also picks the
// caption, so the "operator" text has to follow the bits and not this list.
constexpr unsigned kActionFlags[] = {kItemUse, kItemIdle, kItemSell, kItemCompoundGem, kItemCompoundTreasure};
/// Gems from this level on merge no further.
constexpr int kTopGemLevel = 8;
// This bounds the refined properties listed as well as the gem holes, so a change here affects
// both lists.
constexpr size_t kGemHoles = 3;
constexpr size_t kWakeLines = 5;
constexpr Color kHoleTextColor{0xff, 0xe0, 0xb0};
/// The green of the card's property values: a step of the awakening that the treasure has reached.
constexpr Color kReachedColor{0x2f, 0x7d, 0x1e};
/// Faded ink: a step of the awakening that the treasure has yet to reach, on the card's paper.
constexpr Color kUnreachedColor{0x9a, 0x8a, 0x6c};
/// Three action buttons and their gaps fit the card, and the longest caption ("Compose") fits its button.
constexpr float kActionWidth = 104;
constexpr int kActionFontSize = 20;
/// The width of the bag's content, beside which the card slides in.
constexpr float kBagWidth = 894;

std::string bagLabel(std::string_view key) { return Lang::get("view", "bag", "new_label", key); }

/// A text of the card that lists one entry per flag or step, separated by commas.
std::vector<std::string> bagLabelList(std::string_view key) {
  // Callers pick entries by position, so the text of each language has to keep their order.
  std::vector<std::string> parts;
  lumo::StringUtil::split(bagLabel(key), ",", &parts);
  return parts;
}

/// The row of the treasure's awakening that the card lists: that of its level, or the first before any.
const ItemWakeCfg* wakeRowOf(const TreasureItemVO& treasure) {
  const uint32_t level = std::max(treasure.getAwakeLevel(), 1u);
  for (const ItemWakeCfg* row : cfgRows<ItemWakeCfg>()) {
    // std::cmp_equal compares by value even when one side is signed, so a negative number in the
    // config never matches a large unsigned one.
    if (std::cmp_equal(row->getId(), treasure.getCid()) && std::cmp_equal(row->getLevel(), level)) return row;
  }
  // Without a matching row, showWakeProp() leaves its list empty.
  return nullptr;
}

lumo::Label* wakeLine() {
  lumo::Label* line = lumo::Label::create("", "yuanti", 18);
  line->setLineHeight(28);
  line->setVerticalAlignment(engine::TextVAlign::Center);
  return line;
}

}  // namespace

// The card starts invisible until something is loaded. A layout without the button strip, the
// property box or the icon makes init() fail, while the lists inside the card are looked up when
// they are filled and skipped if absent.
bool BagItemInfo::init() {
  if (!initWithLxml("bag/item_info.xml")) return false;
  ignoreAnchorPointForPosition(true);
  setVisible(false);
  return find("operate_bottom") && find("equip_prop") && find<ItemIcon>("item_icon");
}

// An entity id of 0 means that nothing has been loaded, and gives null without asking the bag.
BaseItemVO* BagItemInfo::getItem() const { return entityId_ ? bag().getItemForEntityID(entityId_) : nullptr; }

void BagItemInfo::load(const BaseItemVO* item, TopType top, CenterType center, BottomType bottom) {
  // A null item changes nothing: the item and modes loaded before stay in force.
  if (!item) return;
  entityId_ = item->getEntityID();
  topType_ = top;
  centerType_ = center;
  bottomType_ = bottom;
  showTop();
  showCenter();
  showBottom();
  // Showing comes last, so the card slides in with its new content already in place.
  show();
}

void BagItemInfo::load() {
  if (const BaseItemVO* item = getItem()) load(item, topType_, centerType_, bottomType_);
}

void BagItemInfo::updateItem() {
  // A hidden card is left alone, because load() ends in show() and would bring it back.
  if (hidden_) return;
  // Reloading a visible card does not repeat the slide, since show() slides only a card that was
  // hidden.
  if (getItem()) return load();
  hide();
}

void BagItemInfo::show() {
  setVisible(true);
  if (bottomType_ == BottomType::Bag && hidden_) {
    // In from beyond the window's left edge as the window is in each frame: a resize meanwhile changes the way.
    const Offset beyond = [this](Vec2) {
      // Half of what the window has beyond the bag's width is the margin at one side, and the
      // card's own width is added to it. A card 300 wide in a window of 1280 starts at -(300 +
      // 193) = -493.
      const float window = engine::director().getWinSize().width;
      return Vec2{-(getContentSize().width + (window - kBagWidth) * 0.5f), 0};
    };
    setPosition(beyond({}));
    // A hide() still under way would go on shrinking the card and then make it invisible, so it is
    // stopped, and the scale it may have left part-way is set back to 1.
    stopAllActions();
    setScale(1);
    runAction(slide(0.2f, beyond, fixedOffset({})));
  }
  // Cleared only here, because the test above needs to know whether the card was hidden before
  // this call.
  hidden_ = false;
}

void BagItemInfo::hide() {
  // Set at once and not when the animation ends, so that clicks on the shrinking card are ignored
  // and updateItem() does not revive it.
  hidden_ = true;
  // The last step takes no time: it restores full size once the card is invisible, so the next
  // showing does not start at a tenth of it.
  runAction(act::sequence(act::backIn(act::scaleTo(0.2f, 0.1f)), act::hide(), act::scaleTo(0, 1)));
}

void BagItemInfo::showTop() {
  const BaseItemVO* item = getItem();
  if (!item) return;
  if (auto* text = find<RichLabel>("item_desc")) text->setText(forge::itemDescription(item->getCid()));
  if (auto* icon = find<ItemIcon>("item_icon")) {
    icon->setCid(static_cast<int>(item->getCid()));
    const auto* treasure = dynamic_cast<const TreasureItemVO*>(item);
    // Stars are for treasures alone and count the awakening level; other items have them switched
    // off, as the icon is reused from item to item.
    icon->setShowStar(treasure != nullptr);
    if (treasure) icon->setStar(static_cast<int>(treasure->getAwakeLevel()));
  }
  if (auto* name = find<ItemLabel>("item_label")) name->setData(item);

  if (topType_ == TopType::LevelAndPower) {
    // An item that is not a piece to wear gives null here, and its level and power are shown as 0.
    const auto* piece = dynamic_cast<const DressItemVO*>(item);
    setShown("header_show1", true);
    setShown("header_show2", true);
    setText("header_name1", bagLabel(item->getTypeEnum() == ItemTypeEnum::Treasure ? "upgrade_level" : "enahce_level"));
    setText("header_value1", piece ? piece->getLevel() : 0);
    setText("header_name2", bagLabel("power"));
    setText("header_value2", piece ? piece->getPower() : 0);
  } else if (topType_ == TopType::Count) {
    setShown("header_show1", true);
    setShown("header_show2", false);
    setText("header_name1", bagLabel("hasNum"));
    // The number is asked for by config id, not by the entity id of the stack on the card.
    setText("header_value1", bag().getItemNum(item->getCid()));
  }
}

void BagItemInfo::showCenter() {
  const BaseItemVO* item = getItem();
  if (!item) return;
  // All three boxes are hidden first, so nothing of the previous item remains when the mode or the
  // kind of item changes. With Properties, an item that is not a piece to wear leaves the centre
  // empty.
  setShown("equip_prop", false);
  setShown("equip_desc_box", false);
  setShown("box_desc", false);
  if (centerType_ == CenterType::Description) {
    setShown("box_desc", true);
    if (auto* text = find<RichLabel>("item_desc")) text->setText(forge::itemDescription(item->getCid()));
  } else if (centerType_ == CenterType::Properties) {
    if (const auto* piece = dynamic_cast<const DressItemVO*>(item)) showProperties(*piece);
  }
}

// Every piece lists its base properties. Equipment adds its refined properties and gem holes, and
// a treasure adds its awakening; those sections start hidden and are switched on by kind.
void BagItemInfo::showProperties(const DressItemVO& piece) {
  setShown("equip_prop", true);
  setShown("equip_desc_box", true);
  setShown("base_prop", true);
  setShown("extra_prop", false);
  setShown("inset_prop", false);
  setShown("wake_prop", false);

  // Stays empty when the piece has no config row, which clears the description of the item shown
  // before.
  std::string description;
  if (const auto* equipment = dynamic_cast<const EquipmentItemVO*>(&piece)) {
    setShown("extra_prop", true);
    setShown("inset_prop", true);
    if (const auto* row = cfgRow<ItemEquipmentCfg>(static_cast<int>(piece.getCid())))
      description = row->getDescription();
    showExtraProp(*equipment);
    showInsetProp(*equipment);
  } else if (const auto* treasure = dynamic_cast<const TreasureItemVO*>(&piece)) {
    if (const auto* row = cfgRow<ItemTreasureCfg>(static_cast<int>(piece.getCid())))
      description = row->getDescription();
    setShown("wake_prop", true);
    showWakeProp(*treasure);
  }
  if (auto* text = find<RichLabel>("equip_desc")) text->setText(description);
  showBaseProp(piece);
  // Another item's properties start at the top.
  if (auto* scroll = findOptional<lumo::ScrollView>("prop_scroll")) scroll->scrollTo(lumo::ScrollView::Location::Top);
}

AttributeVO::Dict BagItemInfo::getAttribute(const DressItemVO& piece) {
  AttributeVO::Dict values;
  piece.getAttribute().getValidDict(values);
  return values;
}

void BagItemInfo::showBaseProp(const DressItemVO& piece) {
  auto* list = find("base_prop_list");
  if (!list) return;
  list->removeAllWidget();
  for (const auto& [id, value] : getAttribute(piece)) {
    Layout row("bag/prop_cell.xml");
    // A row layout that fails to load ends the list, as the remaining rows would come from the
    // same file.
    if (!row.getRoot()) return;
    row.setText("cell_name", forge::attrTitle(id));
    row.setText("cell_value", AttributeVO::getAttrDesc(id, value));
    list->addWidget(row.getRoot());
  }
}

void BagItemInfo::showExtraProp(const EquipmentItemVO& piece) {
  auto* list = find("extra_prop_list");
  if (!list) return;
  // The list and the note exclude each other: both start hidden, then the status turns on the
  // note, with its reason, or the list for an active piece.
  list->setVisible(false);
  setShown("extra_desc", false);
  list->removeAllWidget();

  switch (equipRules().getItemExtraStatus(piece)) {
    case EquipInfo::ExtraStatus::Unavailable:
      setShown("extra_desc", true);
      setText("extra_desc", bagLabel("open_info"));
      return;
    case EquipInfo::ExtraStatus::Inactive:
      setShown("extra_desc", true);
      setText("extra_desc", bagLabel("can_activity"));
      return;
    case EquipInfo::ExtraStatus::Active: break;
  }
  list->setVisible(true);
  const auto& extras = piece.getRefines();
  for (size_t i = 0; i < std::min<size_t>(extras.size(), kGemHoles); ++i) {
    Layout row("bag/prop_cell.xml");
    if (!row.getRoot()) return;
    // A refinement's id is the attribute's id raised by kExtraIdBase: base + 5 stands for
    // attribute 5. An id at or below the base gives 0, where a plain subtraction could wrap round
    // to a huge number.
    const uint32_t attribute = extras[i]->getID() > kExtraIdBase ? extras[i]->getID() - kExtraIdBase : 0;
    // The quality is asked for by position, so i has to remain the index into the piece's
    // refinements.
    const Color color = getColorWithExtraQuality(equipRules().getItemExtraQulity(piece, i));
    row.setText("cell_name", forge::attrTitle(attribute));
    row.setText("cell_value", AttributeVO::getAttrDesc(attribute, static_cast<int>(extras[i]->getValue())));
    row.setTextColor("cell_name", color);
    row.setTextColor("cell_value", color);
    list->addWidget(row.getRoot());
  }
}

void BagItemInfo::showInsetProp(const EquipmentItemVO& piece) {
  auto* list = find("inset_prop_list");
  if (!list) return;
  list->removeAllWidget();
  for (uint32_t hole = 0; hole < kGemHoles; ++hole) {
    Layout row("bag/inset_cell.xml");
    auto* icon = row.find<lumo::Image>("inset_icon");
    if (!row.getRoot() || !icon) return;
    // The second label is for a gem's bonus, and only the branch for a filled hole turns it on
    // again.
    row.setShown("label_second", false);
    list->addWidget(row.getRoot());

    // The answer is a gem's config id or one of two markers, for an empty and a locked hole. Both
    // markers have to be ruled out before the number is looked up as an item.
    const uint32_t gem = equipRules().getGemId(piece, hole);
    if (gem == kGemHoleEmpty) {
      const int type = equipRules().getGemType(piece, hole);
      row.setText("label_first", getSlotInfo(type));
      row.setTextColor("label_first", kHoleTextColor);
      icon->setSource(getTypeFile(type));
      icon->setScale(0.54f);
    } else if (gem == kGemHoleLocked) {
      // A locked hole shows the condition for opening it, which depends on the hole's index and
      // not on its gem type.
      row.setText("label_first", getSlotOpenInfo(hole));
      row.setTextColor("label_first", kHoleTextColor);
      icon->setSource("bag/new/gem_lock.png");
      icon->setScale(1);
    } else {
      const auto* item = cfgRow<ItemCfg>(static_cast<int>(gem));
      icon->setSource(item ? "res/" + item->getIcon() : "");
      icon->setScale(0.45f);
      row.setText("label_first", "LV " + std::to_string(forge::gemLevel(gem)));
      row.setTextColor("label_first", Color::kWhite);
      row.setShown("label_second", true);
      row.setText("label_second", forge::gemBonusText(gem));
    }
  }
}

std::string BagItemInfo::getSlotOpenInfo(unsigned slot) { return forge::gemHoleCondition(slot); }

std::string BagItemInfo::getSlotInfo(unsigned slotType) {
  const auto* slot = cfgRow<ItemSlotCfg>(static_cast<int>(slotType));
  // A slot type without a config row still gives the sentence, with an empty description put in.
  return formatText(forge::text("inset", "slotInfo"), slot ? slot->getDesc() : "");
}

std::string BagItemInfo::getTypeFile(unsigned slotType) { return forge::gemTypePicture(static_cast<int>(slotType)); }

void BagItemInfo::showWakeProp(const TreasureItemVO& treasure) {
  auto* list = find("wake_prop_list");
  if (!list) return;
  list->removeAllWidget();
  list->setVisible(true);
  const ItemWakeCfg* row = wakeRowOf(treasure);
  const std::vector<std::string> hints = bagLabelList("activity_desc");
  // This is the real level, not the one that wakeRowOf() raises to at least 1. At level 0 each
  // line is faded; at level 2 the first two lines are green and the later ones carry their hint.
  const uint32_t awake = treasure.getAwakeLevel();
  // The list ends after kWakeLines steps or at the end of the row's attributes, whichever comes
  // first, and stays empty without a row.
  for (size_t i = 0; row && i < kWakeLines; ++i) {
    const auto* entry = rules::elementAt(row->getAttributes(), i);
    if (!entry) break;
    // An entry holds the attribute's id first and its value second.
    const auto type = static_cast<uint32_t>(rules::elementOr(*entry, 0));
    std::string text = forge::attrTitle(type) + "+" + AttributeVO::getAttrDesc(type, rules::elementOr(*entry, 1));
    lumo::Label* line = wakeLine();
    if (i < awake) {
      line->setTextColor(kReachedColor);
    } else {
      line->setTextColor(kUnreachedColor);
      text += " (" + rules::elementOr(hints, i) + ")";
    }
    line->setText(text);
    list->addWidget(line);
  }
}

void BagItemInfo::showBottom() {
  const BaseItemVO* item = getItem();
  auto* buttons = find("operate_bottom");
  // Outside the bag the strip is not touched, so buttons put there through addActionButton() are
  // kept.
  if (!item || !buttons || bottomType_ != BottomType::Bag) return;
  buttons->removeAllWidget();
  setShown("price_hbox", true);
  setText("price_name", bagLabel("sell_price"));
  setImage("price_image", "comm1/icon_coin.png");
  setText("price_value", bag().getItemSellPrice(entityId_));

  const std::vector<std::string> captions = bagLabelList("operator");
  const auto* row = item->getCfg();
  // An item without a config row allows no action and gets no buttons.
  const unsigned operate = row ? static_cast<unsigned>(row->getOperate()) : 0;
  for (const unsigned flag : kActionFlags) {
    // An operate value of 5 holds the bits 1 and 4, so it gives the buttons "bag_1" and "bag_4"
    // with the first and the third caption.
    if (operate & flag) createArtFontBtn(rules::elementOr(captions, log2(flag)), flag);
  }
}

// Gives the position of the highest bit: 8 has a bit width of 4 and so gives 3. Zero is answered
// apart, because 0 - 1 would become a huge unsigned index.
unsigned BagItemInfo::log2(unsigned flag) { return flag == 0 ? 0 : std::bit_width(flag) - 1; }

ArtFontBtn* BagItemInfo::createArtFontBtn(const std::string& caption, unsigned flag) {
  // handlerBtn() compares these ids as text, so a flag whose number changes needs its branch there
  // changed too.
  return addActionButton(caption, "bag_" + std::to_string(flag));
}

ArtFontBtn* BagItemInfo::addActionButton(const std::string& caption, const std::string& id) {
  auto* buttons = find("operate_bottom");
  if (!buttons) return nullptr;
  ArtFontBtn* button = ArtFontBtn::create();
  button->setBtnType(ArtFontBtn::BtnType::OrangeSmall);
  button->setText(caption);
  button->setBtnWidth(kActionWidth);
  button->setFontSize(kActionFontSize);
  button->setId(id);
  button->setScaleMode(true);
  button->setScaleModeFactor(0.95f);
  button->setCD(1);
  button->ignoreAnchorPointForPosition(true);
  // The callback holds a bare pointer to the card, so the button must not outlive it.
  button->setTouchCallfunc([this](lumo::Widget* sender, lumo::TouchType type) { handlerBtn(sender, type); });
  buttons->addWidget(button);
  return button;
}

void BagItemInfo::handlerBtn(lumo::Widget* button, lumo::TouchType type) {
  // The item is looked up at the click, since it may have left the bag after the buttons were
  // made.
  const BaseItemVO* item = getItem();
  if (type != lumo::TouchType::Click || hidden_ || !item || !button) return;
  const std::string& id = button->getId();
  if (id == "bag_1") {
    use(*item);
  } else if (id == "bag_4") {
    ViewMgr::getInstance()->open<ItemSellPanel>(entityId_);
  } else if (id == "bag_8") {
    compoundGem(*item);
  } else if (id == "bag_16") {
    // When no popup can be created for the treasure, the click has no effect.
    if (auto* popup = TreasureCompound::create(entityId_)) ViewMgr::getInstance()->showPanel(popup);
  }
}

void BagItemInfo::use(const BaseItemVO& item) const {
  const auto* row = item.getCfg();
  // An item meant for a hero opens the panel for choosing one, and no request is sent from here.
  // Other items are used at once.
  if (row && row->getSpec1() == kUsedOnHero) {
    ViewMgr::getInstance()->open<ItemUseToHero>(entityId_);
    return;
  }
  requests::useItem(entityId_);
}

void BagItemInfo::compoundGem(const BaseItemVO& gem) const {
  // A gem of level 7 still opens the popup; from level 8 on, a toast says that the top level is
  // reached.
  if (forge::gemLevel(gem.getCid()) >= kTopGemLevel) return forge::toast("inset", "isGemMaxLv");
  if (auto* popup = GemCompound::create(entityId_, gem.getCid())) ViewMgr::getInstance()->showPanel(popup);
}

}  // namespace velmora
