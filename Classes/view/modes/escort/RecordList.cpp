/*
 * Lists the robberies of the player's cargoes and offers revenge for those that succeeded. The
 * grid reads the records straight from the escort model, and its cells are filled when the
 * server's reply arrives. A cell copies the keys of its record, so that its buttons can start a
 * revenge battle later, alone or with a friend picked in FriendList.
 */
#include "Classes/view/modes/escort/RecordList.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/battle/modes/EscortBattleMgr.h"
#include "Classes/comm/requests/Escort.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/view/modes/escort/EscortParts.h"
#include "Classes/view/modes/escort/FriendList.h"
#include "escort.pb.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

// The two results that a cell can draw; with another value neither the success nor the failure box
// appears.
constexpr uint32_t kRobberWon = 1;
constexpr uint32_t kRobberLost = 2;

std::string labelRecord(const char* key) { return Lang::get("view", "escort", "label", key); }

/// The robbed voyage is the one still at sea.
bool stillAtSea(const RecordVO& record) {
  // The voyage number ties the record to the current cargo: with a cargo under way as voyage 3, a
  // record of voyage 3 is still at sea and one of voyage 2 is not.
  return escort().getStatus() != 0 && escort().getEscortTimes() == record.getTimes();
}

}  // namespace

bool RecordCell::init() {
  if (!initWithLxml("escort/record_cell.xml")) return false;
  setFocusBlurEffect(FocusBlurEffect::None);
  onClick("btn_friend_head", [] {});
  onClick("btn_help", [this] { revengeWithHelp(); });
  // 0 stands for no helper; revengeWithHelp() passes a friend's id in the same place.
  onClick("btn_revenge", [this] { revenge(0); });
  return true;
}

void RecordCell::load(const RecordVO& record) {
  // The buttons act long after this call, so the values they need are copied from the record.
  robberId_ = record.getID();
  robberName_ = record.getName();
  times_ = record.getTimes();
  robTimes_ = record.getRobTimes();
  setText("friend_level", record.getLevel());
  setText("friend_name", record.getName());
  // A cell can be loaded again with another record, so everything optional is hidden first and the
  // branches below show what applies.
  for (const char* id : {"escorting", "have_revenge", "btn_help", "btn_revenge", "box_sucess", "box_failed"})
    setShown(id, false);
  if (lumo::Widget* loss = find("loss_prize")) loss->removeAllWidget();
  if (record.getResult() == kRobberWon) {
    setShown("box_failed", true);
    setText("failed_desc", formatText(labelRecord("battle_failed"), record.getTimes()));
    // The loss is looked up by the owner level kept in the record, not by the player's present
    // level.
    const EscortRewardCfg* row = escort().getPrizeByLv(record.getOwnerLevel(), record.getQuality());
    escortparts::showPrizes(find("loss_prize"), row ? row->getRewardloss() : escortparts::PrizeTriples{});
    // The order decides: a voyage still at sea shows no revenge buttons whatever the record's
    // status, then a status other than 0 shows the revenge as taken, and what remains can be
    // avenged.
    if (stillAtSea(record)) {
      setShown("escorting", true);
    } else if (record.getStatus() != 0) {
      setShown("have_revenge", true);
    } else {
      setShown("btn_help", true);
      setShown("btn_revenge", true);
    }
  } else if (record.getResult() == kRobberLost) {
    // A robber who lost took nothing, so there is no loss to list and no revenge to offer.
    setShown("box_sucess", true);
    setText("sucess_desc", formatText(labelRecord("battle_sucess"), record.getTimes()));
    if (stillAtSea(record)) setShown("escorting", true);
  }
  auto* head = find<lumo::Button>("btn_friend_head");
  if (auto* icon = head ? lumo::WidgetHelper::find<lumo::Image>(head->getUpState(), "friend_head_icon") : nullptr) {
    const RoleCfg* row = cfgRow<RoleCfg>(static_cast<int>(record.getLeader()));
    icon->setSource(row ? "res/" + row->getRole_anger_icon() : std::string("escort/head_empty.png"));
  }
}

void RecordCell::revenge(uint64_t helper) const {
  EscortBattleMgr::getInstance()->startRevengeBattle(robberId_, robberName_, times_, robTimes_, helper);
}

// The helper goes to the revenge alone: he is not the guard of the player's own cargo.
void RecordCell::revengeWithHelp() const {
  FriendList* list = ViewMgr::getInstance()->open<FriendList>(FriendList::kRevengeHelper);
  if (!list) return;
  list->type_ = FriendList::kRevengeHelper;
  // Copied into locals and captured by value, because the pick comes later, when this cell may
  // show another record or be gone.
  const uint64_t robber = robberId_;
  const std::string name = robberName_;
  const uint32_t times = times_, robTimes = robTimes_;
  list->setCallFunc([robber, name, times, robTimes](uint64_t friendId) {
    EscortBattleMgr::getInstance()->startRevengeBattle(robber, name, times, robTimes, friendId);
  });
}

bool RecordList::init() {
  if (!initFramed("escort/record.xml")) return false;
  grid_ = GridBinder(*this, "grid_view");
  grid_
      .cells<RecordCell>([] { return escort().getRecordList().size(); },
                         [](RecordCell& cell, unsigned index) { cell.load(*escort().getRecordList().at(index)); })
      .emptyNote("text_empty");
  // The grid is loaded here and not in init(), since the records are requested in onEnter().
  onReply(eMessageEscort_GetRobRecord_C, [this](CommData&) { grid_.load(); });
  return true;
}

void RecordList::onEnter() {
  RightClosePanel::onEnter();
  // Asks again on each entry, so robberies that happened since the last visit are included.
  requests::getRobRecords();
}

}  // namespace velmora
