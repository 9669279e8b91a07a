/*
 * Fills the page of an item collection from a config table. The grid's row count and the cells'
 * contents come from the same table, so a cell's index is a position in it. Each cell derives one
 * state from the event's dates and the bag, and that state decides the button's text, look and
 * action. After a successful exchange the page refreshes the grid, so that held counts are read
 * again, and then floats the reward.
 */
#include "Classes/view/opactivity/OPADaojuShouji.h"

#include <string>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Operation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "operation.pb.h"

namespace velmora {
namespace {

constexpr float kButtonCoolDown = 0.5f;

const OperationCollectCfg* exchangeAt(unsigned index) {
  return rules::elementOr(cfgRows<OperationCollectCfg>(), index, nullptr);
}

}  // namespace

bool OPADaojuShouji::init(unsigned activityId) {
  if (!initPage("op_activity/daojushouji.xml", activityId)) return false;
  showDates();
  bindRows<OPADaojuShoujiCell>([] { return cfgRows<OperationCollectCfg>().size(); },
                               [this] { return OPADaojuShoujiCell::create(activityId_, 0); });
  grid_.load();
  updateArrow();
  onReply<msg::operation::MessageCollectExchangeResponse>(
      eMessageOperation_CollectExchange_C, [this](const auto& reply) {
        grid_.fresh();
        // The reply names the row by its id, not by the table position that the cells use; an id
        // without a row floats nothing.
        if (const auto* row = cfgRow<OperationCollectCfg>(static_cast<int>(reply.collectid()))) {
          opa::floatRewards(rules::rewardsOf(row->getReward()));
        }
      });
  return true;
}

bool OPADaojuShoujiCell::init(unsigned activityId, int /*index*/) {
  if (!initWithLxml("op_activity/daojushoujiCell.xml")) return false;
  activityId_ = activityId;
  setFocusBlurEffect(FocusBlurEffect::None);
  if (auto* button = find<lumo::Button>("btn")) button->setCD(kButtonCoolDown);
  return true;
}

void OPADaojuShoujiCell::updateCell(unsigned index) {
  const OperationCollectCfg* row = exchangeAt(index);
  if (!row) return;
  const auto item = static_cast<uint32_t>(row->getItem());
  const uint32_t held = bag().getItemNum(item);
  // The dates outrank the count: an announced event stays Announced however many are held.
  // Otherwise 3 held of 5 gives Short, and 5 of 5 gives Enough.
  const State state = opActivities().isInForecastTime(activityId_) ? State::Announced
                      : std::cmp_less(held, row->getNum())         ? State::Short
                                                                   : State::Enough;

  const ItemCfg* itemRow = cfgRow<ItemCfg>(row->getItem());
  setText("text_item_name", itemRow ? itemRow->getName() : std::string{});
  setText("text_item_dest_num", row->getNum());
  setText("text_num", formatText("%d/%d", held, row->getNum()));
  setTextColor("text_num", state == State::Enough ? opa::kReadyColour : engine::Color::kWhite);
  opa::showRewardStrip(*this, rules::rewardsOf(row->getReward()));

  if (auto* button = find<ArtFontBtn>("btn")) {
    // The state's number is the last part of the text key, so Short reads the text "2";
    // renumbering State would change the texts.
    button->setText(Lang::get("view", "operation", "baozangdashouji", std::to_string(static_cast<int>(state))));
    if (state == State::Short) button->setBtnType(ArtFontBtn::BtnType::BlueSmall);
    if (state == State::Enough) button->setBtnType(ArtFontBtn::BtnType::OrangeSmall);
    button->setEnabled(state != State::Announced);
  }
  const unsigned activityId = activityId_;
  const auto id = static_cast<uint32_t>(row->getId());
  const int source = row->getSource();
  // The handler holds copies of this row's values, so a click acts on the state that was last
  // drawn.
  onClick("btn", [state, activityId, id, source] {
    if (state == State::Enough) requests::exchangeCollected(activityId, id);
    if (state == State::Short) opa::jumpToSource(source);
  });
}

}  // namespace velmora
