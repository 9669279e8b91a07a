/*
 * Runs the refining tab from the choice of materials to the animation of the result. Five slots
 * hold entity ids; a change by tap, selector or auto fill ends in a preview, which works out
 * points, price, level and gains afresh from those slots. Submitting sends the chosen units to the
 * server, and the reply starts a timed sequence that fills the bar once for each level gained.
 * While that sequence runs, a flag holds back reloads and input, and the closing load clears it.
 */
#include "Classes/view/equip/treasure/EquipTreasureUpgrade.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "Classes/app/Sound.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/CommArg.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/item/TreasureInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/model/vo/item/TreasureItemVO.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/AttrLabel.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/selector/EquipSelector.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ProgressTimer.h"

namespace velmora {
namespace {

constexpr size_t kAttributeRows = 4;
constexpr float kFull = 100;
// The bar moves at a fixed speed: a run from 30 to 80 takes 50 * 0.01 = 0.5 seconds, a full bar 1
// second.
constexpr float kSecondsPerPercent = 0.01f;
constexpr float kLevelPause = 0.4f;
constexpr char kEmptySlot[] = "equip/addicon_p.png";
constexpr char kFlash[] = "ValueChange";
constexpr int kPercentDenominator = 10000;

std::string rowId(size_t row, const char* part) { return "attr" + std::to_string(row + 1) + part; }

AttrLabel::AttrType typeOf(uint32_t id) {
  return AttributeVO::isPercent(id) ? AttrLabel::AttrType::Percent : AttrLabel::AttrType::Int;
}

// Type and denominator both follow from the attribute id and are set on each call, because a row's
// label is reused for whichever attribute lands in that row.
void setNumberAs(AttrLabel* label, uint32_t id, int value, bool counting) {
  if (!label) return;
  label->setAttrType(typeOf(id));
  label->setDenominator(AttributeVO::isPercent(id) ? kPercentDenominator : 1);
  label->setNumber(value, counting);
}

uint32_t capOf(const TreasureItemVO& treasure) { return rules::treasureLevelCap(treasure.getQuality()); }

// The attributes of this kind of treasure at any level, not just the one it has; the preview and
// the level animation both need levels other than the current one.
AttributeVO ownBlock(const TreasureItemVO& treasure, uint32_t level) {
  return AttributeVO::create(treasure.getCid(), ItemTypeEnum::Treasure, level);
}

}  // namespace

bool EquipTreasureUpgrade::init() {
  if (!initWithLxml("equipment/treasure_upgrade.xml")) return false;
  ignoreAnchorPointForPosition(true);
  onClick("btnAutoFill", [this] { autoFill(); });
  onClick("btnSubmit", [this] { submit(); });
  onReply(eMessageItem_TrumpUpLevel_C, [this](CommData&) {
    Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("improve"));
    resultEffect();
  });
  // A reload stops all actions of the view and would cut the result animation short, so these
  // replies are ignored while it runs; its last step loads the treasure anyway.
  const auto reload = [this](CommData&) {
    if (!resultShowing_ && treasure()) load(entityId());
  };
  onReply(eMessageRole_PropChange_S, reload);
  onReply(eMessageItem_BagChangeList_S, reload);
  chosenSlot_ = -1;
  selection_.fill(0);
  // Every slot icon must exist in the layout, or the tab fails to initialise. The index is
  // captured by value, so each icon reports its own slot.
  for (size_t i = 0; i < kSlots; ++i) {
    icons_[i] = find<ItemIcon>("itemIcon" + std::to_string(i + 1));
    if (!icons_[i]) return false;
    icons_[i]->setCallfunc([this, i](ItemIcon*) { handlerItemIcon(i); });
  }
  return true;
}

// Brings the tab back to a state without chosen materials, whatever it was doing. Stopping the
// actions also drops a running result sequence together with its final load, which is why the flag
// is cleared here as well. An id that the bag does not know as a treasure becomes 0 and leads to
// the empty view.
void EquipTreasureUpgrade::load(uint64_t entityId) {
  resultShowing_ = false;
  stopAllActions();
  setEntityId(bag().getTreasure(entityId) ? entityId : 0);
  setUsable("btnSubmit", true);
  setUsable("btnAutoFill", true);
  setText("labelPoint", "0");
  setText("labelCost", "0");
  setTextColor("labelCost", getColorWithBool(true));
  if (auto* bar = find<lumo::ProgressTimer>("currentProcess")) bar->stopAllActions();
  if (auto* icon = find<ItemIcon>("itemIcon0")) icon->setShowStar(false);
  // Both buttons start hidden. Auto fill comes back in showItem below the level cap, submit only
  // in a preview with points to spend.
  setShown("btnSubmit", false);
  setShown("btnAutoFill", false);
  if (const TreasureItemVO* shown = treasure()) {
    showItem(*shown);
  } else {
    showEmpty();
  }
}

void EquipTreasureUpgrade::showItem(const TreasureItemVO& shown) {
  const bool full = shown.getLevel() >= capOf(shown);
  setShown("box_not_full", !full);
  setShown("box_full", full);
  setShown("full_level", full);
  setShown("no_item", false);
  setShown("btnAutoFill", !full);

  for (const char* id : {"itemIcon0", "labelName", "prop_info"}) setShown(id, true);
  if (auto* icon = find<ItemIcon>("itemIcon0")) {
    icon->setCid(static_cast<int>(shown.getCid()));
    icon->setQuality(static_cast<int>(shown.getQuality()));
    icon->setShowStar(true);
    icon->setStar(static_cast<int>(shown.getAwakeLevel()));
  }
  if (auto* name = find<ItemLabel>("labelName")) name->setData(&shown);
  setText("labelPower", shown.getAttribute().calPower());
  setText("labelLevel", shown.getLevel());
  if (auto* bar = find<lumo::ProgressTimer>("currentProcess")) {
    bar->setPercentage(getCurrentPercent());
    bar->setVisible(true);
  }
  for (const char* id : {"previewProcess", "labelPowerPlus", "labelLevelPlus"}) setShown(id, false);
  setText("labelPowerAdd", "");
  setText("labelLevelAdd", "");

  // Kept beyond this call: the preview subtracts these values from those of the reached level to
  // get the gains.
  currentAttributes_.clear();
  shown.getAttribute().getValidDict(currentAttributes_);
  showAttrs(currentAttributes_, false);
  // Every load of a treasure empties the slots, so a bag or property change also discards the
  // player's choice.
  for (size_t i = 0; i < kSlots; ++i) setSlot(i, nullptr);
}

void EquipTreasureUpgrade::showEmpty() {
  setShown("box_not_full", false);
  setShown("box_full", true);
  setShown("full_level", false);
  setShown("no_item", true);
  for (const char* id : {"itemIcon0", "labelName", "prop_info", "previewProcess"}) setShown(id, false);
  if (auto* icon = find<ItemIcon>("itemIcon0")) {
    icon->setIcon("");
    icon->setQuality(0);
  }
  for (const char* id : {"labelName", "labelPower", "labelLevel"}) setText(id, "");
  if (auto* bar = find<lumo::ProgressTimer>("currentProcess")) bar->setPercentage(0);
  selection_.fill(0);
}

float EquipTreasureUpgrade::getCurrentPercent() const {
  const TreasureItemVO* shown = treasure();
  return shown ? rules::treasureLevelPercent(shown->getLevel(), shown->getRefinePoint(), capOf(*shown)) : 0;
}

// Hides all rows first, since the new attributes may be fewer than those shown before. It also
// resets the gain column, so gains have to be shown after this call.
void EquipTreasureUpgrade::showAttrs(const AttributeVO::Dict& attributes, bool flash) {
  for (size_t row = 0; row < kAttributeRows; ++row) setShown(rowId(row, ""), false);
  size_t row = 0;
  for (const auto& [id, value] : attributes) {
    if (row >= kAttributeRows) break;  // the layout has four rows
    setShown(rowId(row, ""), true);
    setText(rowId(row, "Title"), forge::attrTitle(id));
    setNumberAs(find<AttrLabel>(rowId(row, "Value")), id, value, false);
    setText(rowId(row, "ValueNext"), "0");
    setShown(rowId(row, "ValueNext"), false);
    setShown(rowId(row, "Plus"), false);
    if (auto* effect = find<Armature>("anim" + std::to_string(row + 1))) {
      effect->setVisible(flash);
      if (flash) effect->play(kFlash);
    }
    ++row;
  }
}

// Expects gains under the same ids as currentAttributes_, or none at all to clear the column. The
// row advances even for a zero gain, so a gain stands beside its attribute as long as both
// dictionaries iterate in the same order.
void EquipTreasureUpgrade::showNextAttrs(const AttributeVO::Dict& gains) {
  for (size_t row = 0; row < kAttributeRows; ++row) {
    setShown(rowId(row, "Plus"), false);
    setShown(rowId(row, "ValueNext"), false);
  }
  size_t row = 0;
  for (const auto& [id, gain] : gains) {
    if (row >= kAttributeRows) break;
    if (gain != 0) {
      setShown(rowId(row, "Plus"), true);
      setShown(rowId(row, "ValueNext"), true);
      setNumberAs(find<AttrLabel>(rowId(row, "ValueNext")), id, gain, true);
    }
    ++row;
  }
}

// Keeps the stored id and the icon in step; null empties the slot. It does not refresh the totals,
// so a caller that changes the choice runs the preview afterwards.
void EquipTreasureUpgrade::setSlot(size_t slot, const BaseItemVO* item) {
  selection_[slot] = item ? item->getEntityID() : 0;
  ItemIcon* icon = icons_[slot];
  if (!icon) return;
  if (item) {
    icon->setCid(static_cast<int>(item->getCid()));
    icon->setQuality(static_cast<int>(item->getQuality()));
  } else {
    icon->setIcon(kEmptySlot);
    icon->setQuality(0);
  }
}

// A tap on a filled slot empties it; a tap on an empty one opens the selector and remembers the
// slot for the callback.
void EquipTreasureUpgrade::handlerItemIcon(size_t slot) {
  if (!treasure() || resultShowing_) return;
  if (selection_[slot] != 0) {
    setSlot(slot, nullptr);
    return preview();
  }
  chosenSlot_ = static_cast<int>(slot);
  // The treasure itself can't be its own material. Filled slots follow one by one, so a stack that
  // fills two slots is listed twice, which tells the selector that two of its units are taken.
  EquipSelector::Excluded excluded{entityId()};
  for (const uint64_t id : selection_) {
    if (id != 0) excluded.push_back(id);
  }
  // The selector may outlive the workshop, and this tab with it.
  EquipSelector::ShowSelector(EquipSelector::Type::UpgradeMaterials, ItemTypeEnum::None, 0, excluded,
                              guarded(this, [this](BaseItemVO* item) { handlerSelectMaterial(item); }));
}

void EquipTreasureUpgrade::handlerSelectMaterial(BaseItemVO* item) {
  // Null means that the selector was closed without a pick; the slots stay as they are.
  if (!item) return;
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("addmaterial"));
  if (chosenSlot_ < 0 || chosenSlot_ >= static_cast<int>(kSlots)) return;
  setSlot(static_cast<size_t>(chosenSlot_), item);
  preview();
}

void EquipTreasureUpgrade::autoFill() {
  if (!treasure() || resultShowing_) return;
  const uint64_t own[] = {entityId()};
  const engine::Vector<BaseItemVO> candidates = treasures().selectTreasureUpgradeMaterialsForAutoFill(own);
  if (!candidates.empty()) Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("addmaterial"));
  size_t slot = 0;
  for (const BaseItemVO* candidate : candidates) {
    // One slot takes one unit, so a stack spreads over several. With stacks of 3 and 4, the first
    // fills slots 0 to 2, the second slots 3 and 4, and the rest stays in the bag.
    for (uint32_t unit = 0; unit < candidate->getCount() && slot < kSlots; ++unit) setSlot(slot++, candidate);
    if (slot == kSlots) break;
  }
  preview();
}

// Adds to the values passed in, so callers start both at 0. An empty slot or an id that is no
// longer in the bag counts for nothing, and a stack counts once for each slot it fills.
void EquipTreasureUpgrade::getUpgradePoint(unsigned& base, unsigned& added) const {
  for (const uint64_t id : selection_) {
    const BaseItemVO* item = id ? bag().getItemForEntityID(id) : nullptr;
    if (!item) continue;
    base += item->getPoint();
    if (const auto* material = dynamic_cast<const TreasureItemVO*>(item)) added += material->getAddPoint();
  }
}

// Recomputes everything from the slots and is therefore safe to repeat after each change. Without
// base points it takes the preview back to the current state instead.
void EquipTreasureUpgrade::preview() {
  const TreasureItemVO* shown = treasure();
  if (!shown) return;
  unsigned base = 0;
  unsigned added = 0;
  getUpgradePoint(base, added);
  auto* bar = find<lumo::ProgressTimer>("previewProcess");
  auto* current = find<lumo::ProgressTimer>("currentProcess");
  const float from = current ? current->getPercentage() : 0;
  AttributeVO::Dict gains;
  if (base == 0) {
    for (const char* id : {"labelPowerPlus", "labelPowerAdd", "labelLevelPlus", "labelLevelAdd"}) setShown(id, false);
    setText("labelPoint", "0");
    setText("labelCost", "0");
    if (bar) bar->setPercentFromTo(from, from, 0);
  } else {
    const uint32_t cost = rules::feedPrice({base, added});
    // The level comes from the total of points: those already absorbed plus both parts of the new
    // ones, limited by the cap for the treasure's quality.
    const rules::TreasureProgress reached =
        rules::treasureProgressAt(base + added + shown->getRefinePoint(), capOf(*shown));
    // Signed arithmetic, so that a reached level below the current one gives a negative number
    // instead of wrapping; the next line then treats it as no gain.
    const int gain = static_cast<int>(reached.level) - static_cast<int>(shown->getLevel());
    const AttributeVO next = ownBlock(*shown, shown->getLevel() + std::max(gain, 0));
    const int powerGain = next.calPower() - shown->getAttribute().calPower();
    for (const char* id : {"labelPowerPlus", "labelPowerAdd", "labelLevelPlus", "labelLevelAdd"}) {
      setShown(id, gain >= 1);
    }
    if (bar) {
      // A gained level fills the preview to the end, however many levels follow. Without one it
      // stops at the new percentage, for example from 30 to 55 in 0.25 seconds.
      const float to = gain >= 1 ? kFull : reached.percent;
      bar->setPercentFromTo(from, to, std::max(to - from, 0.f) * kSecondsPerPercent);
      bar->setVisible(true);
    }
    if (auto* label = find<AttrLabel>("labelPowerAdd")) label->setNumber(powerGain, true);
    if (auto* label = find<AttrLabel>("labelLevelAdd")) label->setNumber(gain, true);
    setText("labelPoint", base + added);
    setText("labelCost", cost);
    setTextColor("labelCost", getColorWithBool(player().getGameCoin() >= cost));
    AttributeVO::Dict all;
    next.getDict(all);
    // An attribute that the next level lacks counts as 0 there. A value of 120 now and 150 at the
    // reached level gives a gain of 30.
    for (const auto& [id, value] : currentAttributes_) gains[id] = (all.contains(id) ? all.at(id) : 0) - value;
  }
  showNextAttrs(gains);
  // The two buttons take turns: auto fill while nothing with points is chosen, submit as soon as
  // something is.
  setShown("btnSubmit", base != 0);
  setShown("btnAutoFill", base == 0);
}

void EquipTreasureUpgrade::submit() {
  const TreasureItemVO* shown = treasure();
  if (!shown || resultShowing_) return;
  if (shown->getLevel() >= capOf(*shown)) {
    ToastView::Toast(Lang::get("view", "item", "label", "upgradeLimit"));
    return load(entityId());
  }
  unsigned base = 0;
  unsigned added = 0;
  getUpgradePoint(base, added);
  if (base == 0) return;
  // The price that the tab shows is the price that is paid.
  const uint32_t cost = rules::feedPrice({base, added});
  if (player().getGameCoin() < cost) return forge::toast("label", "coinIsNotFull");

  // The materials are counted by entity id, so a stack in three slots is sent as one id with the
  // number 3. This must come before the load below, which empties the slots.
  TreasureMaterials feed{entityId(), {}};
  for (const uint64_t id : selection_) {
    if (id != 0) ++feed.materials[id];
  }
  load(entityId());
  requests::upgradeTreasure(feed);
}

// Builds the whole animation up front as a list of steps. With the bar at 60, two levels gained
// and 25 percent in the new level, it fills 60 to 100 in 0.4 seconds, pauses 0.4, fills 0 to 100
// in 1 second, pauses again, then runs 0 to 25 in 0.25. Without a gained level only the last run
// remains.
void EquipTreasureUpgrade::resultEffect() {
  resultShowing_ = true;
  const TreasureInfo::ResultData result = treasures().getResUpgradeData();
  const int gained = static_cast<int>(result.newLevel) - static_cast<int>(result.oldLevel);
  setShown("previewProcess", false);
  auto* bar = find<lumo::ProgressTimer>("currentProcess");

  std::vector<engine::Action*> steps{act::call([this] {
    if (auto* effect = find<Armature>("arma_trease_arm")) {
      effect->setVisible(true);
      effect->play("EnhanceAmt");
    }
  })};
  float from = bar ? bar->getPercentage() : 0;
  for (int i = 0; i < gained; ++i) {
    // The starting percentage is captured by value, because the loop sets it to 0 for the next
    // level before any step has run.
    steps.push_back(act::call([this, bar, from] {
      if (bar) bar->setPercentFromTo(from, kFull, (kFull - from) * kSecondsPerPercent);
      if (auto* effect = find<Armature>("arma_trease_upgrade")) {
        effect->setVisible(true);
        effect->play("EnhanceUpgradeAmt");
      }
    }));
    // Setting the bar going does not hold up the sequence, so a delay of the same length keeps the
    // new values back until the bar is full.
    steps.push_back(act::delay((kFull - from) * kSecondsPerPercent));
    // Going from level 3 to 5, the steps show level 4 and then level 5.
    steps.push_back(act::call([this, level = result.oldLevel + i + 1] { changeAttr(level); }));
    steps.push_back(act::delay(kLevelPause));
    from = 0;
  }
  // Read while the steps are built, so the treasure must already carry its new level and points
  // when the reply is handled.
  const float to = getCurrentPercent();
  steps.push_back(act::call([bar, from, to] {
    if (bar) bar->setPercentFromTo(from, to, std::max(to - from, 0.f) * kSecondsPerPercent);
  }));
  steps.push_back(act::delay(std::max(to - from, 0.f) * kSecondsPerPercent));
  // The closing load stops all actions of the view, this sequence included, and lets reloads
  // through again, so it has to stay the last thing done.
  steps.push_back(act::call([this, coin = result.coin] {
    changeLeftPower();
    freshLeft();
    setUsable("btnSubmit", true);
    setUsable("btnAutoFill", true);
    if (coin != 0) {
      BubbleView::bubble(BubbleInfo::Type::Property, static_cast<uint32_t>(PropertyTypeEnum::GameCoin),
                         static_cast<int>(coin), BubbleView::kDelay, BubbleView::kDuration,
                         Lang::get("view", "item", "label", "returnCoin"));
    }
    load(entityId());
  }));
  runAction(act::sequence(steps));
}

// Shows one step of the climb. The values are built for the given level rather than read from the
// treasure, since the steps in between are levels that it no longer has.
void EquipTreasureUpgrade::changeAttr(uint32_t level) {
  const TreasureItemVO* shown = treasure();
  if (!shown) return;
  const AttributeVO block = ownBlock(*shown, level);
  AttributeVO::Dict values;
  block.getValidDict(values);
  showAttrs(values, true);
  for (const char* id : {"labelPowerPlus", "labelPowerAdd", "labelLevelPlus", "labelLevelAdd"}) setShown(id, false);
  if (auto* label = find<AttrLabel>("labelPower")) label->setNumber(block.calPower(), true);
  if (auto* label = find<AttrLabel>("labelLevel")) label->setNumber(static_cast<int>(level), true);
  for (const char* id : {"animPower", "animLevel"}) {
    if (auto* effect = find<Armature>(id)) {
      effect->setVisible(true);
      effect->play(kFlash);
    }
  }
}

}  // namespace velmora
