/*
 * Trades diamonds for gold through two buttons, one exchange or ten. A single exchange is sent as
 * soon as the funds suffice, while ten must first fit into today's remainder and be confirmed in a
 * dialog. The reply reloads the panel with its results: these become a timed sequence of log
 * lines, and the counts and prices are refreshed. Sequences wait in logs_, so that replies in
 * quick succession write their lines one after the other.
 */
#include "Classes/view/shop/store/ExchangePanel.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/shop/CoinExchangeInfo.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/Funds.h"
#include "Classes/view/shop/pay/PayPanel.h"
#include "lumo/widget/ListView.h"

namespace velmora {
namespace {

// Used for the count check, the price and the request alike, so that the player confirms the same
// number that is sent.
constexpr int kTenExchanges = 10;
constexpr int kSureAlertTag = 1;
constexpr float kLinePause = 0.2f;
/// Points a second at which the log scrolls to its newest line.
constexpr float kLogScrollSpeed = 139.0f;

std::string exchangeTip(const char* key) { return Lang::get("view", "exchange", "tips", key); }

// The price is formatted into the shortage message, and a false result stops the caller before a
// request goes out.
bool checkDiamonds(const rules::Exchange& price, const char* messageKey) {
  return checkMoney(static_cast<uint64_t>(price.money), formatText(exchangeTip(messageKey), price.money));
}

void requestExchange(int times) { requests::exchangeGamecoin(times); }

}  // namespace

bool ExchangePanel::init() {
  if (!initFramed("exchange/exchange.xml")) return false;
  onClick("btn_exchange1th", [this] { exchangeOnce(); });
  onClick("btn_exchange10th", [this] { exchangeTen(); });
  onClick("btn_vip", [] { ViewMgr::getInstance()->open<PayPanel>(PayPanel::kVipLevels); });
  onReply(eMessageRole_ExchangeGamecoin_C, [this](CommData&) { load(true); });
  load();
  return true;
}

void ExchangePanel::load() {
  // The log stays hidden until a reply brings results.
  setShown("box_result", false);
  updateDesc();
}

void ExchangePanel::load(bool showResults) {
  updateResult(showResults);
  updateDesc();
}

void ExchangePanel::updateDesc() {
  const int done = coinExchange().getHasBuyTimes();
  const int limit = coinExchange().getBuyCoinTimes();
  // Using up the limit counts as none left: 4 of 5 can still exchange, 5 of 5 cannot. The prices
  // are then not filled in, as their box is hidden.
  const bool left = done < limit;
  setShown("box_desc", left);
  setShown("not_enough_times", !left);
  setShown("hbox_exchange", left);
  setShown("btn_vip", false);
  if (!left) return;

  setText("label_times", rules::leftOfTotal(done, limit));
  const rules::Exchange once = coinExchange().getExchangeInfo(1);
  setText("label_money", once.money);
  setText("label_coin", once.gameCoin);
}

void ExchangePanel::exchangeOnce() {
  if (!checkDiamonds(coinExchange().getExchangeInfo(1), "moneyNotEnough1th")) return;
  requestExchange(1);
}

void ExchangePanel::exchangeTen() {
  const int64_t left = rules::remaining(coinExchange().getHasBuyTimes(), coinExchange().getBuyCoinTimes());
  // Ten are sold whole or not at all: with 12 of 20 used, 8 remain and the player gets a toast
  // instead.
  if (left < kTenExchanges) return ToastView::Toast(exchangeTip("timesNotEnough10th"));
  showSure();
}

void ExchangePanel::showSure() {
  // The price is asked for ten exchanges together, not worked out here from the price of one.
  const rules::Exchange ten = coinExchange().getExchangeInfo(kTenExchanges);
  if (!checkDiamonds(ten, "moneyNotEnough10th")) return;
  Layout question("exchange/sure.xml");
  if (!question.getRoot()) return;
  question.setText("label_money", ten.money);
  question.setText("label_coin", ten.gameCoin);
  AlertView::Alert(question.getRoot(), kSureAlertTag, true, guarded(this, [](int) { requestExchange(kTenExchanges); }));
}

void ExchangePanel::updateResult(bool showResults) {
  if (!showResults) return setShown("box_result", false);
  setShown("box_result", true);

  std::vector<engine::Action*> steps;
  for (const Handle<ExchangeVO>& result : coinExchange().getResults()) {
    // The captured handle holds on to the result until its line is due, even if a later reply has
    // replaced the list by then.
    steps.push_back(act::call([this, result] { createResultLog(*result); }));
    steps.push_back(act::delay(kLinePause));
    // Bubbles are handed over at once in this loop, while the log lines wait for the sequence.
    BubbleView::bubble(BubbleInfo::Type::Property, static_cast<uint32_t>(PropertyTypeEnum::GameCoin),
                       static_cast<int>(result->getGamecoin()), kLinePause);
  }
  steps.push_back(act::call([this] { exeEnd(); }));
  logs_.emplace_back(act::sequence(steps));
  // A size of 1 means that nothing else was running. Otherwise the new sequence waits for exeEnd.
  // Three results make seven steps and 0.6 seconds of pauses.
  if (logs_.size() == 1) runAction(logs_.front());
}

void ExchangePanel::exeEnd() {
  // The front is the sequence whose last step made this call, so the queue is not empty here.
  logs_.pop_front();
  if (!logs_.empty()) runAction(logs_.front());
}

void ExchangePanel::createResultLog(const ExchangeVO& result) {
  Layout line("exchange/result.xml");
  auto* list = find<lumo::ListView>("list_result");
  if (!line.getRoot() || !list) return;
  line.setText("label_money", result.getMoney());
  line.setText("label_coin", result.getGamecoin());
  // A multiple of 1 is an ordinary outcome and shows no critical label.
  line.setShown("label_crit", result.getMultiple() > 1);
  if (result.getMultiple() > 1) line.setText("label_crit", formatText(exchangeTip("label_crit"), result.getMultiple()));
  list->addWidget(line.getRoot());
  // Scrolled after the line is added, so that the bottom includes it.
  list->scrollTo(lumo::ScrollView::Location::Bottom, true, kLogScrollSpeed);
}

}  // namespace velmora
