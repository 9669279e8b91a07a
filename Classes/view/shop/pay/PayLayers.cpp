/*
 * Builds the two bodies of the top-up panel from their layouts and fills them from the player's
 * data and the VIP table. Each layer leaves the switch to the other one to its owner, through a
 * callback set from outside. The VIP layer keeps the level on show: browsing goes through load,
 * which stores the level and then redraws text, gift and arrows from it. Whether a gift was
 * claimed is read from the player at each redraw, so a claim shows once the layer is loaded again.
 */
#include "Classes/view/shop/pay/PayLayers.h"

#include "Classes/app/Lang.h"
#include "Classes/app/util/Format.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/VipRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ProgressTimer.h"

namespace velmora {
namespace {

// These numbers have to match PayPanel::kTopUp and PayPanel::kVipLevels, since the callback hands
// them to changeLayer, which compares them with those constants.
constexpr uint8_t kPayLayer = 1;
constexpr uint8_t kVipLayer = 2;
// Wide enough for two prizes side by side: 2 * 134 = 268.
constexpr Size kPrizeRowSize{268, 120};
constexpr Size kPrizeSize{134, 120};
constexpr char kImportantArmature[] = "ui_effect/importantIcon/data.xml";
/// A gift entry: kind, id, count, and a flag that marks it as important.
constexpr size_t kPrizeFields = 4;

std::string payLabel(std::string_view key) { return Lang::get("view", "pay", "label", key); }

/// The layer takes its layout's size, and its centre as anchor.
lumo::Widget* centreLayout(ViewNode& layer) {
  lumo::Widget* root = layer.getUIReader()->getRootWidget();
  const Size size = root->getContentSize();
  layer.setContentSize(size);
  layer.setAnchorPoint({0.5f, 0.5f});
  root->ignoreAnchorPointForPosition(false);
  root->setPosition(size.width / 2, size.height / 2);
  return root;
}

}  // namespace

// The target is the amount that the next level asks for. Without a row for the next level the
// current level's own amount stands in, and 0 if that row is missing too.
void showVipProgress(const LayoutAccess& layer) {
  const uint32_t level = player().getVipLv();
  const uint32_t exp = player().getVipExp();
  const auto* current = cfgRow<VipCfg>(static_cast<int>(level));
  const auto* next = cfgRow<VipCfg>(static_cast<int>(level + 1));
  const int target = next ? next->getInputmoney() : (current ? current->getInputmoney() : 0);

  layer.setText("vip_level", level);
  if (auto* bar = layer.find<lumo::ProgressTimer>("vip_process")) {
    // cmp_less compares the signed target with the unsigned experience by value. A target of 0 or
    // less counts as full, which also keeps it out of the division. The 100.0 moves the product
    // into double, where a large experience cannot overflow 32 bits: 30 of 120 gives 25.
    const bool full = std::cmp_less(target, exp) || target <= 0;
    bar->setPercentage(full ? 100.0f : static_cast<float>(exp * 100.0 / target));
  }
  layer.setText("process_desc", formatText("%d/%d", exp, target));
  layer.setShown("no_full_level", next != nullptr);
  layer.setShown("full_level", next == nullptr);
  if (!next) return;
  // Widened first, because int and uint32_t would be subtracted as unsigned. With a target of 120
  // and 30 gained, 90 is shown.
  layer.setText("pay_money", static_cast<int64_t>(target) - exp);
  layer.setText("next_vip_level", "VIP" + std::to_string(level + 1));
}

bool Pay::init() {
  if (!initWithLxml("pay/pay.xml")) return false;
  render_ = centreLayout(*this);
  if (!render_) return false;
  onClick("btn_vip", [this] {
    // Called through a copy, which stays alive even if the call replaces switch_. Without a
    // callback the button does nothing.
    if (const LayerSwitch callback = switch_) callback(kVipLayer);
  });
  onClick("btn_pay", [] { ToastView::Toast(payLabel("notOpen")); });
  return true;
}

bool Vip::init() {
  if (!initWithLxml("pay/vip.xml")) return false;
  render_ = centreLayout(*this);
  if (!render_) return false;
  onClick("btn_pay", [this] {
    if (const LayerSwitch callback = switch_) callback(kPayLayer);
  });
  onClick("bnt_receive", [this] { requests::getVipLevelReward(level_); });
  // The lower bound is applied before the subtraction, so the unsigned level cannot wrap: 5 goes
  // to 4, and 1 stays at 1.
  onClick("btn_last", [this] { load(std::max(level_, 2u) - 1); });
  onClick("btn_next", [this] { load(std::min(level_ + 1, kTopLevel)); });
  return true;
}

void Vip::load(unsigned level) {
  // Stored before the rest runs, as showPrize, updateButton and the claim button read it. A level
  // out of range is pulled in: 0 becomes 1 and 20 becomes 15.
  level_ = std::clamp(level, 1u, kTopLevel);
  const auto* row = cfgRow<VipCfg>(static_cast<int>(level_));
  setText("vip_level_title", "VIP" + std::to_string(level_));
  if (auto* privileges = find<RichLabel>("detail_desc")) privileges->setText(row ? row->getDescription() : "");
  showPrize();
  updateButton();
}

void Vip::showPrize() {
  // All three states are hidden first, so that just one is left on show: out of reach, claimed or
  // ready to claim. The level is compared before the claimed bit is looked at.
  setShown("has_receive", false);
  setShown("can_not_receive", false);
  setShown("bnt_receive", false);
  if (level_ > player().getVipLv()) {
    setText("can_not_receive", formatText(payLabel("noReceive"), level_));
    setShown("can_not_receive", true);
  } else if ((player().getVipReward() & rules::vipGiftBit(level_)) != 0) {
    setShown("has_receive", true);
  } else {
    setShown("bnt_receive", true);
  }

  auto* rows = find("rewar_box");
  if (!rows) return;
  rows->removeAllWidget();
  const auto* row = cfgRow<VipCfg>(static_cast<int>(level_));
  // The conditional yields a temporary vector, which the reference keeps alive until the function
  // ends. A level without a row leaves an empty list and no prizes.
  const auto& prizes = row ? row->getReward() : std::vector<std::vector<int>>{};
  // Two prizes to a row, so five of them make rows of 2, 2 and 1.
  for (size_t i = 0; i < prizes.size(); i += 2) {
    lumo::HBox* pair = lumo::HBox::create();
    pair->setHAlign(lumo::HAlign::Middle);
    pair->setVAlign(lumo::VAlign::Middle);
    pair->setContentSize(kPrizeRowSize);
    createPrizeItem(prizes[i], *pair);
    if (i + 1 < prizes.size()) createPrizeItem(prizes[i + 1], *pair);
    rows->addWidget(pair);
  }
}

void Vip::updateButton() {
  // At the ends the texts below hold 0 or 16, which are no levels, while the box for that
  // direction is hidden.
  setShown("box_last", level_ > 1);
  setShown("box_next", level_ < kTopLevel);
  setText("last_vip", level_ - 1);
  setText("next_vip", level_ + 1);
}

void Vip::createPrizeItem(const std::vector<int>& prize, lumo::HBox& row) {
  // The fourth field is optional: an entry of three still shows, just without the glow.
  if (prize.size() < kPrizeFields - 1) return;
  const auto kind = static_cast<CommonResourceType>(prize[0]);
  const int id = prize[1];
  const int count = prize[2];

  lumo::Box* box = lumo::Box::create();
  box->setContentSize(kPrizeSize);
  box->ignoreAnchorPointForPosition(true);
  row.addWidget(box);

  std::string name;
  Color color = Color::kWhite;
  // A property's count is in its name.
  const PrizeRes reward{kind, static_cast<uint32_t>(id), static_cast<uint32_t>(count)};
  if (lumo::Widget* icon = makeRewardIcon(reward, {.size = IconSize::Medium, .count = RewardCount::ItemsOnly})) {
    icon->ignoreAnchorPointForPosition(false);
    box->addWidget(icon);
    icon->setTop(0);
    icon->setPercentX(50);
  }
  if (kind == CommonResourceType::Property) {
    name = std::to_string(count) + Lang::get("view", "comp", "tips", formatText("attr%d", id));
  } else if (kind == CommonResourceType::Item) {
    // An item without a row keeps the empty name and the white colour.
    if (const auto* item = cfgRow<ItemCfg>(id)) {
      name = item->getName();
      if (static_cast<ItemTypeEnum>(item->getType()) == ItemTypeEnum::Treasure) {
        color = getColorWithTreasureItemQuality(item->getQuality());
        name += getNameWithTreasureItemQuality(item->getQuality());
      } else {
        color = getColorWithItemQuality(item->getQuality());
      }
    }
  }
  if (rules::elementOr(prize, 3) != 0) {
    Armature* glow = Armature::create(kImportantArmature, false);
    glow->setScale(41.0f / 46.0f);
    // 67 is half of the box's width of 134.
    glow->setPosition(67, 75);
    glow->play("ImportantIcon");
    box->addWidget(glow);
  }
  lumo::Label* label = lumo::Label::create("", "yuanti", 18);
  label->ignoreAnchorPointForPosition(false);
  label->setText(name);
  label->setTextColor(color);
  label->enableOutline(Color::kBlack, 1);
  box->addWidget(label);
  label->setBottom(5);
  label->setPercentX(50);
}

}  // namespace velmora
