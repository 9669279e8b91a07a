/*
 * Shows one of two layers, top-up or VIP levels, and keeps both after they are first made.
 * Entering hides the panel and asks the server for the state of the VIP gifts; the reply loads the
 * layer chosen at creation and makes the panel visible. The layers switch through changeLayer,
 * which ends in the same load. A claimed gift is bubbled prize by prize, and then the VIP layer is
 * redrawn.
 */
#include "Classes/view/shop/pay/PayPanel.h"

#include "Classes/base/Lang.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/shop/pay/PayLayers.h"
#include "role.pb.h"

namespace velmora {
namespace {

// The level is given just here, at creation, so a VIP layer that is hidden and shown again stays
// on the level the player had browsed to.
template <class Layer>
Layer* makeLayer(PayPanel& panel, unsigned level) {
  Layer* layer = Layer::create();
  if (!layer) return nullptr;
  layer->load(level);
  layer->setCallfunc([&panel](uint8_t shown) { panel.changeLayer(shown); });
  // The layers hang below the title bar.
  panel.placeBody(layer, BasePanel::Place::Top);
  return layer;
}

}  // namespace

bool PayPanel::init(uint8_t layer) {
  if (!initFramed({})) return false;
  firstLayer_ = layer;
  WealthLayer::addTo(this);

  onReply(eMessageRole_GetVipLVRewardInfo_C, [this](CommData&) {
    // Loaded before the panel turns visible, so that it appears with its layer in place.
    load(firstLayer_);
    setVisible(true);
  });
  // Without the gifts' state there is nothing to show; any other refusal is said as usual, and closes it too.
  onRefusal(eMessageRole_GetVipLVRewardInfo_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);  // the panel that could not open says why
    hide();
  });
  onRefusal(eMessageRole_GetVipLVReward_C);
  onReply<msg::role::MessageGetVipLVRewardResponse>(eMessageRole_GetVipLVReward_S, [this](const auto& reply) {
    bubbleGift(reply.level());
    // The panel may have been opened on the top-up, in which case there is no VIP layer to redraw.
    if (vip_) vip_->fresh();
  });
  return true;
}

void PayPanel::onSocketData(CommData* data) {
  if (data->getErrorCode() != 0) hide();
}

void PayPanel::onEnter() {
  BasePanel::onEnter();
  setVisible(false);
  ask([] { return requests::getVipLevelRewardInfo(); });
}

uint8_t PayPanel::layerOf(const Value& argument) {
  // 0 matches neither layer, so load hides both and stops there.
  if (argument.getType() != Value::Type::Map) return 0;
  return static_cast<uint8_t>(valueAt(argument.asValueMap(), "type").asInt());
}

void PayPanel::load(const Value& argument) { load(layerOf(argument)); }

void PayPanel::load(uint8_t layer) {
  layer_ = layer;
  if (pay_) pay_->setVisible(false);
  if (vip_) vip_->setVisible(false);
  // VIP levels on show start at 1, so a player at level 0 begins with the gift of level 1.
  const uint32_t level = std::max(player().getVipLv(), 1u);
  Node* shown = nullptr;
  if (layer == kVipLevels) {
    if (!vip_) vip_ = makeLayer<Vip>(*this, level);
    shown = vip_;
  } else if (layer == kTopUp) {
    if (!pay_) pay_ = makeLayer<Pay>(*this, level);
    shown = pay_;
  }
  if (!shown) return;
  shown->setVisible(true);
  updateVipInfo();
}

void PayPanel::updateVipInfo() {
  // Fills the layer on show and leaves the hidden one alone, which load brings up to date when it
  // is shown again.
  if (layer_ == kVipLevels && vip_) showVipProgress(*vip_);
  if (layer_ == kTopUp && pay_) showVipProgress(*pay_);
}

void PayPanel::bubbleGift(uint32_t level) const {
  const auto* row = cfgRow<VipCfg>(static_cast<int>(level));
  if (!row) return;
  for (const std::vector<int>& prize : row->getReward()) {
    // Entries hold kind, id and count in that order; elementOr covers those that are too short.
    BubbleView::bubble(static_cast<BubbleInfo::Type>(rules::elementOr(prize, 0)),
                       static_cast<uint32_t>(rules::elementOr(prize, 1)), rules::elementOr(prize, 2));
  }
}

}  // namespace velmora
