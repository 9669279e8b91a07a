/*
 * Walks down a chain of gem merges and requests the one at its end. chain_ holds one link per
 * merge and icons_ the matching icon in the same order, so a step down appends to both and a step
 * back cuts both to the same length; the redraw then works from the last link. A merge runs from
 * onMergeClicked through the reply to playMerge, and the end of the effect calls merged, which
 * closes the panel or readies it for the next merge.
 */
#include "Classes/view/equip/gem/ForgeGemMergePanel.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/view/common/origin/ItemOriginGridView.h"
#include "Classes/view/common/screen/Funds.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/ItemIconBtn.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/common/ForgeValues.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/widget/ListView.h"

namespace velmora {
namespace {

constexpr const char* kOriginId = "__origingv";
constexpr float kOriginScale = 0.8f;
/// Gems below this level are found, not merged.
constexpr int kFirstMergedLevel = 2;
constexpr Color kShortColor{0xff, 0x00, 0x00};
constexpr Color kEnoughColor{0xff, 0xff, 0xff};

const ItemGemCfg* gemRow(uint32_t cid) { return cfgRow<ItemGemCfg>(static_cast<int>(cid)); }

}  // namespace

bool ForgeGemMergePanel::init(uint64_t entityId, uint32_t gemId, uint32_t slot) {
  // A gem without an upgrade has no merge to show: its upgrade is the first target of the chain.
  const auto* gem = gemRow(gemId);
  if (!gem || gem->getUpgradeid() == 0) return false;
  if (!initPopup("gem/gemMerge.xml", {.closeOutside = true}) || !find<lumo::ListView>("gem_list")) return false;
  entityId_ = entityId;
  gemId_ = static_cast<uint32_t>(gem->getId());
  slot_ = slot;

  onClick("btn_merge", [this] { onMergeClicked(); });
  // This must come before updateInfo, which reads chain_.back(); on an empty chain that is
  // undefined behaviour.
  pushGemStuff(static_cast<uint32_t>(gem->getUpgradeid()));
  updateList();
  updateInfo();

  // The effect stays hidden until a reply starts it, and its Complete event is what leads on to
  // merged().
  effect_ = Armature::create("ui_effect/gemMerge/data.xml");
  if (auto* box = find("box_gem"); box && effect_) {
    box->addWidget(effect_);
    effect_->setVisible(false);
    effect_->setMovementEventCallfunc([this](Armature*, Armature::MovementEventType type, const std::string&) {
      if (type == Armature::MovementEventType::Complete) merged();
    });
  }
  onReply(eMessageItem_CompoundGem_C, [this](CommData&) { playMerge(); });
  // A refusal is an answer too: the tab behind says why, and the merge may be tried again.
  onRefusal(eMessageItem_CompoundGem_C, [this](CommData&) { setUsable("btn_merge", true); });
  return true;
}

void ForgeGemMergePanel::pushGemStuff(uint32_t target) {
  chain_.push_back({target, rules::gemMaterialOf(target)});
  ItemIconBtn* icon = ItemIconBtn::create();
  auto* list = find<lumo::ListView>("gem_list");
  if (!icon || !list) return;
  icon->setCID(static_cast<int>(target));
  icon->setTag(static_cast<int>(target));
  icon->showArrow(!icons_.empty());
  bindClick(icon, [this, target] { onGemClicked(target); });
  list->addWidget(icon);
  icons_.push_back(icon);
}

void ForgeGemMergePanel::updateList() {
  for (size_t i = 0; i < icons_.size(); ++i) {
    icons_[i]->showArrow(i > 0);
    // The last icon is the merge now on show, so going back to it would change nothing. Of three
    // icons, the first two can be touched.
    icons_[i]->setEnabled(i + 1 < icons_.size());
  }
  if (auto* list = find<lumo::ListView>("gem_list")) list->scrollTo(lumo::ScrollView::Location::Right);
}

// The count stands in the material's row. If getNum is 3, the first link needs 2 from the bag,
// because the gem in the hole is the third; any deeper link is made wholly from bag gems and needs
// all 3.
int ForgeGemMergePanel::needed() const {
  const auto* material = gemRow(chain_.back().material);
  const int count = material ? material->getNum() : 0;
  return chain_.size() == 1 ? count - 1 : count;
}

void ForgeGemMergePanel::updateInfo() {
  const uint32_t target = chain_.back().target;
  const uint32_t material = chain_.back().material;
  setShown("box_info", true);
  setShown("box_origin", false);
  if (auto* name = find<ItemLabel>("item_name")) name->setCid(target);
  setText("item_desc", forge::itemDescription(target));
  // The price, like the count, is read from the material's row and not from that of the gem it
  // makes.
  const auto* row = gemRow(material);
  setText("text_cost", row ? row->getGamecoin() : 0);
  const int held = static_cast<int>(bag().getItemNum(material));
  setText("text_need_num", formatText("%d/%d", held, needed()));
  // The same comparison as in onMergeClicked: with 2 needed, a held count of 1 is red and 2 is
  // already white.
  setTextColor("text_need_num", held < needed() ? kShortColor : kEnoughColor);
  if (auto* icon = find<ItemIcon>("need_item_icon")) {
    icon->setCid(static_cast<int>(material));
    icon->setTag(static_cast<int>(material));
    icon->setCallfunc([this, material](ItemIcon*) { onStuffClicked(material); });
  }
}

// Makes the material the new target at the end of the chain. A level 2 material shows its own
// merge, a level 1 material its origins. An id of 0 means no material and must not become a link.
void ForgeGemMergePanel::onStuffClicked(uint32_t material) {
  if (material == 0) return;
  pushGemStuff(material);
  updateList();
  if (forge::gemLevel(material) < kFirstMergedLevel) {
    updateOrigin();
  } else {
    updateInfo();
  }
}

void ForgeGemMergePanel::updateOrigin() {
  const uint32_t gem = chain_.back().target;
  setShown("box_info", false);
  setShown("box_origin", true);
  if (auto* name = find<ItemLabel>("origin_item_name")) name->setCid(gem);
  auto* box = find("box_origin_list");
  // Going back up only hides the box, so the list may still be there. Each target has one
  // material, so the chain ends at the same gem again and the list still fits.
  if (!box || lumo::WidgetHelper::findWidgetByID(box, kOriginId)) return;
  if (auto* origins = ItemOriginGridView::create(static_cast<int>(gem))) {
    origins->setId(kOriginId);
    // The list is drawn smaller, to fit the panel below the chain.
    origins->setAnchorPoint(Vec2(0, 0));
    origins->setScale(kOriginScale);
    origins->setLeft(0);
    origins->setBottom(0);
    box->addWidget(origins);
  }
}

void ForgeGemMergePanel::onGemClicked(uint32_t target) {
  const auto link = std::ranges::find(chain_, target, &Link::target);
  if (link == chain_.end()) return;
  // The touched link stays as the new end: index 0 of a chain of three gives kept = 1, and icons 1
  // and 2 go. The touched icon, whose click is being handled, is never among those removed.
  const size_t kept = static_cast<size_t>(link - chain_.begin()) + 1;
  auto* list = find<lumo::ListView>("gem_list");
  for (size_t i = kept; i < icons_.size(); ++i) {
    if (list) list->removeWidget(icons_[i], true);
  }
  icons_.resize(kept);
  chain_.resize(kept);
  updateList();
  updateInfo();
}

// Gems are checked before coins, so a player short of both is told about the gems.
void ForgeGemMergePanel::onMergeClicked() {
  const uint32_t material = chain_.back().material;
  if (static_cast<int>(bag().getItemNum(material)) < needed()) return forge::toast("inset", "not_enough_stuff");
  const auto* row = gemRow(material);
  if (!checkCoins(row ? static_cast<uint32_t>(row->getGamecoin()) : 0)) return;
  // The first link merges the gem in the hole, so the request names the piece. Deeper links merge
  // loose gems, so it names their stack in the bag instead.
  uint64_t entityId = entityId_;
  if (chain_.size() > 1) {
    const BaseItemVO* stack = bag().getItemForCID(material);
    entityId = stack ? stack->getEntityID() : 0;
  }
  // The button waits for the answer, which comes only to a request that went out.
  if (requests::compoundGem(entityId, static_cast<uint32_t>(rules::CompoundOperate::Once), slot_)) {
    setUsable("btn_merge", false);
  }
}

void ForgeGemMergePanel::playMerge() {
  if (!effect_) return;
  lumo::Widget* last = icons_.empty() ? nullptr : icons_.back();
  // The icon and the effect have different parents, so the icon's centre goes through world space.
  // For an icon of 80 by 80 the point converted is (40, 40).
  if (last && effect_->getParent()) {
    const Vec2 centre =
        last->convertToWorldSpace(Vec2(last->getContentSize().width / 2, last->getContentSize().height / 2));
    effect_->setPosition(effect_->getParent()->convertToNodeSpace(centre));
  }
  effect_->setVisible(true);
  effect_->play("GemMerge");
}

// Merging the first link changes the hole's own gem, which ends the panel's task. After a deeper
// merge the panel stays open, and updateInfo reads the bag counts again.
void ForgeGemMergePanel::merged() {
  effect_->setVisible(false);
  if (chain_.size() == 1) return hide();
  setUsable("btn_merge", true);
  updateInfo();
}

}  // namespace velmora
