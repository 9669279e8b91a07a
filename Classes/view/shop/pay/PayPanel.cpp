#include "Classes/view/shop/pay/PayPanel.h"

#include "Classes/app/Lang.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/shop/pay/PayLayers.h"

namespace velmora {
namespace {

constexpr uint8_t kTopUp = 1;
constexpr uint8_t kVipLevels = 2;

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

bool PayPanel::init(const Value& argument) {
  if (!init(Lang::get("view", "title", "label", "pay"), true, {})) return false;
  argument_ = argument;
  WealthLayer::addTo(this);
  return true;
}

void PayPanel::onEnter() {
  BasePanel::onEnter();
  setReceiveSocketData(true);
  setVisible(false);
  SocketComm::getInstance()->send(eMessageRole_GetVipLVRewardInfo_C, true);
}

void PayPanel::onExit() {
  setReceiveSocketData(false);
  BasePanel::onExit();
}

void PayPanel::load(const Value& argument) {
  if (argument.getType() != Value::Type::Map) return;
  load(static_cast<uint8_t>(valueAt(argument.asValueMap(), "type").asInt()));
}

void PayPanel::load(uint8_t layer) {
  layer_ = layer;
  if (pay_) pay_->setVisible(false);
  if (vip_) vip_->setVisible(false);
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
  if (layer_ == kVipLevels && vip_) showVipProgress(*vip_);
  if (layer_ == kTopUp && pay_) showVipProgress(*pay_);
}

void PayPanel::onSocketData(CommData* data) {
  const MsgID id = data->getMsgId();
  if (data->getErrorCode() != 0) {
    // Without the gifts' state there is nothing to show; a refused claim is said, and the panel stays.
    if (id == eMessageRole_GetVipLVRewardInfo_C) hide();
    if (id == eMessageRole_GetVipLVReward_C) toastIfRefused(data);
    return;
  }
  switch (id) {
    case eMessageRole_GetVipLVRewardInfo_S:
      load(argument_);
      setVisible(true);
      break;
    case eMessageRole_GetVipLVReward_S:
      bubbleGift(static_cast<uint32_t>(data->getResult("level").asInt()));
      if (vip_) vip_->fresh();
      break;
    default: break;
  }
}

void PayPanel::bubbleGift(uint32_t level) const {
  const auto* row = cfgRow<VipCfg>(static_cast<int>(level));
  if (!row) return;
  for (const std::vector<int>& prize : row->getReward()) {
    BubbleView::bubble(static_cast<BubbleInfo::Type>(rules::elementOr(prize, 0)),
                       static_cast<uint32_t>(rules::elementOr(prize, 1)), rules::elementOr(prize, 2));
  }
}

}  // namespace velmora
