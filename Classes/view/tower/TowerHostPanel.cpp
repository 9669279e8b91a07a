/*
 * Shows the training slots of one floor and lets the player take a free one, look at a host or end
 * the wait between raids. Opening asks the server for the floor's hosts, and the panel stays
 * hidden until the reply runs load(), which draws slots, rewards and raid count from the shared
 * tower model. Replies to starting or cancelling training fetch the list again, while a slot whose
 * time runs out frees itself locally. A tap on a free slot goes from the cell through its callback
 * to handlerCallFunc(), which starts training or first asks whether to move it from another floor.
 */
#include "Classes/view/tower/TowerHostPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Classes/app/ViewMgr.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/requests/Tower.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/TowerRules.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/tower/RobWait.h"
#include "Classes/view/tower/TowerRoleDetail.h"
#include "Classes/view/tower/TowerTexts.h"
#include "engine/core/Services.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr unsigned kCellsInRow = 5;
constexpr unsigned kLeastCells = 10;

const TowerCfg* floorRow(unsigned floor) { return cfgRow<TowerCfg>(static_cast<int>(floor)); }

}  // namespace

// A slot.

bool TowerHostCell::init(unsigned slot) {
  if (!lumo::Widget::init()) return false;
  layout_ = Layout("tower/host_header.xml");
  lumo::Widget* root = layout_.getRoot();
  if (!root) return false;
  root->ignoreAnchorPointForPosition(true);
  setContentSize(root->getContentSize());
  addWidget(root);
  slot_ = slot;
  // Both widgets share one handler, which tells a host from a free slot by host_.
  layout_.onClick("avatar_role", [this] { handleClick(); });
  layout_.onClick("btn_empty", [this] { handleClick(); });
  if (auto* trained = layout_.find<TimeLabel>("label_cutdown")) {
    trained->setCallfuncOver([this](TimeLabel*) { handleHostingOver(); });
    // The power falls as the host trains, as his detail shows it.
    trained->setCallfuncTextChange([this](TimeLabel*, int, const std::string&) { showPower(); });
  }
  return true;
}

// The floor and host are stored before anything is drawn, because showPower() and the label's
// callbacks read them from the cell.
void TowerHostCell::load(unsigned floor, FloorHostVO::HostVO* host, bool master) {
  floor_ = floor;
  host_ = host;
  master_ = master;
  layout_.setShown("box_role", host != nullptr);
  if (!host) {
    // Cells past the floor's slots stay blank: with 7 slots the panel still makes 10 cells, and
    // cells 8 to 10 show neither a host nor the button.
    layout_.setShown("box_empty", slot_ <= static_cast<unsigned>(rules::hostingSlots(floor)));
    layout_.setShown("box_self", false);
    return;
  }
  layout_.setShown("box_empty", false);
  if (auto* head = layout_.find<AvatarIconRole>("avatar_role")) head->setHeroCID(static_cast<int>(host->getHeroID()));
  showPower();
  layout_.setShown("img_landlord", master);
  layout_.setShown("box_self", host->getRoleID() == player().getRoleID());
  // Last: a time already up frees the slot at once, which changes the floor's list.
  if (auto* trained = layout_.find<TimeLabel>("label_cutdown")) {
    const uint64_t start = host->getTimeStamp();
    // The stamp counts seconds, hence the factor 60: 120 minutes from a start of 1000 end at 8200.
    trained->setTimeRange(start, start + static_cast<uint64_t>(rules::hostingMinutes(floor)) * 60);
  }
}

void TowerHostCell::showPower() {
  if (host_) layout_.setText("label_battle", TowerInfo::hostPowerNow(*host_, floor_));
}

// Frees the slot in the model and then in this cell. load() drops host_, so a repeated call
// returns at the first test.
void TowerHostCell::handleHostingOver() {
  if (!host_) return;
  tower().clearFloorSlot(floor_, slot_);
  load(floor_, nullptr, false);
}

void TowerHostCell::handleClick() {
  if (host_) {
    if (TowerRoleDetail* detail = TowerRoleDetail::create()) {
      detail->load(tower().getFloorHostVO()->getFloor(), slot_, host_->getRoleID());
      ViewMgr::getInstance()->showPanel(detail);
    }
    return;
  }
  // The cell sends no request itself. It hands its slot number to the panel, with 0 as the role
  // because nobody trains here.
  AlertView::Alert(towerTip("hostSure"), 1, true, guarded(this, [this](int) {
                     if (slotCallfunc_) slotCallfunc_(static_cast<int>(slot_), 0);
                   }));
}

// The panel.

unsigned TowerHostPanel::cellCountFor(int slots) {
  // Adding four before dividing rounds up to whole rows: 11 slots give 15 / 5 = 3 rows and 15
  // cells, while 0 or a negative count gives 10.
  const unsigned rows = (static_cast<unsigned>(std::max(0, slots)) + kCellsInRow - 1) / kCellsInRow;
  return std::max(rows * kCellsInRow, kLeastCells);
}

bool TowerHostPanel::init(unsigned floor) {
  if (!initUntitled("tower/host.xml")) return false;
  setBgShown(false);
  floor_ = floor;
  if (!floorRow(floor_)) return false;
  lumo::Widget* root = getUIReader()->getRootWidget();
  root->setVisible(false);
  setVisible(false);

  // When the wait ends, the same refresh that showed the timer and the reset button hides them.
  if (auto* wait = find<TimeLabel>("label_cd")) wait->setCallfuncOver([this](TimeLabel*) { udpateRobInfo(); });
  onClick("btn_reset", [this] { clearCoolDown(); });
  // Empties the box so that the cells updatePos() appends are its only content.
  if (lumo::Widget* list = find("tbox_hostlist")) list->removeAllWidget();
  // From a fifth of the way across: the corner is the rules button's.
  WealthLayer::addFrom(this, {{0.2f, 1}, {0, -55}});

  // The handlers ignore the message itself: load() reads the hosts from the model.
  onReply(eMessageTower_FloorHostInfo_C, [this](CommData&) { load(); });
  onNotice(eMessageTower_EndHost_S, [this](CommData&) { load(); });
  const auto again = [this](CommData&) { requests::getFloorHosts(floor_); };
  onReply(eMessageTower_StartHost_C, again);
  onReply(eMessageTower_CancelHost_C, again);
  onReply(eMessageTower_ClearRobCD_C, [this](CommData&) { udpateRobInfo(); });
  // Until the first list arrives there is nothing to show, nor a way to close: a refusal then closes the panel.
  onRefusal(eMessageTower_FloorHostInfo_C, [this](CommData& data) {
    toastIfRefused(&data);
    if (!loaded_) hide();
  });
  return true;
}

void TowerHostPanel::onEnter() {
  BasePanel::onEnter();
  // The floor is copied into the request, which therefore needs nothing from the panel.
  ask([floor = floor_] { return requests::getFloorHosts(floor); });
}

void TowerHostPanel::load() {
  loaded_ = true;
  setVisible(true);
  getUIReader()->getRootWidget()->setVisible(true);
  updatePos();
  updatePrize();
  udpateRobInfo();
}

void TowerHostPanel::updatePos() {
  const int slots = rules::hostingSlots(floor_);
  // The cells are made on the first load and kept; later lists only refill them.
  if (cells_.empty()) {
    lumo::Widget* list = find("tbox_hostlist");
    for (unsigned slot = 1; slot <= cellCountFor(slots); ++slot) {
      TowerHostCell* cell = TowerHostCell::create(slot);
      if (!cell) continue;
      cell->setSlotCallfunc([this](int chosen, unsigned long long roleId) { handlerCallFunc(chosen, roleId); });
      if (list) list->addWidget(cell);
      cells_.emplace_back(cell);
    }
  }
  // The list names occupied slots only, so every cell is emptied first. Otherwise a host who has
  // left would stay on show.
  for (const auto& cell : cells_) cell->load(floor_, nullptr, false);

  const FloorHostVO& hosts = *tower().getFloorHostVO();
  // The model may hold the hosts of another floor; then the slots stay empty here.
  if (hosts.getFloor() != floor_) return;
  // A copy of the list: a host whose time is up leaves the model's list as his cell is loaded.
  const std::vector<Handle<FloorHostVO::HostVO>> listed(hosts.getHostList().begin(), hosts.getHostList().end());
  for (const auto& host : listed) {
    const uint32_t slot = host->getSlot();
    // Slots count from 1 and cells_ from 0, so slot 3 is cells_[2]. Slot 0 has to be skipped
    // before the unsigned subtraction wraps round.
    if (slot < 1 || slot > cells_.size()) continue;
    cells_[slot - 1]->load(floor_, host.get(), host->getRoleID() == hosts.getMasterID());
  }
}

void TowerHostPanel::updatePrize() {
  const TowerCfg* row = floorRow(floor_);
  if (!row) return;
  const std::vector<int>& first = row->getPracticereward1();
  const std::vector<int>& second = row->getPracticereward2();
  if (auto* item = find<ItemIcon>("item_gem01")) item->setCid(rules::elementOr(first, 1, 0));
  setText("label_per_desc01",
          formatText(towerTip("host_per_desc"), rules::elementOr(first, 2, 0), rules::elementOr(first, 3, 0)));
  setText("label_per_desc02",
          formatText(towerTip("host_per_desc"), rules::elementOr(second, 2, 0), rules::elementOr(second, 3, 0)));
}

void TowerHostPanel::udpateRobInfo() {
  int total = 0;
  tower().getRobInfo(total);
  const TowerVO& state = *tower().getTowerVO();
  const uint32_t used = state.getRobTimes();
  setText("label_robtimes", rules::leftOfTotal(used, total));
  // The counts differ in sign, and std::cmp_less compares them by value. With 5 of 5 used, nothing
  // is left.
  setTextColor("label_robtimes", getColorWithBool(std::cmp_less(used, total)));
  // Stamps beyond the signed range lie in the far future, and so does their end.
  const int64_t end = rules::sum(rules::clampTo<int64_t>(state.getRobtimestamp()), rules::towerRobCoolDown());
  const auto now = rules::clampTo<int64_t>(lumo::TimeUtil::getTimestamp());
  // Strictly later: in the very second the wait ends, the timer and the button already go.
  const bool waiting = end > now;
  setShown("hbox_cd", waiting);
  setShown("btn_reset", waiting);
  if (waiting) {
    if (auto* wait = find<TimeLabel>("label_cd")) wait->countDownTo(static_cast<uint64_t>(end));
  }
}

void TowerHostPanel::handlerCallFunc(int slot, unsigned long long /*roleId*/) {
  // Kept in a member because the answer to the alert below comes later and moveHosting() still
  // needs the slot.
  chosenSlot_ = static_cast<unsigned>(std::max(0, slot));
  // Three cases: training on this floor already only gives a toast, training on another floor asks
  // before moving, and 0 means no training, so it starts at once.
  const uint32_t hosting = tower().getTowerVO()->getHostFloor();
  if (hosting == floor_) return towerToast("has_host_floor");
  if (hosting != 0) {
    AlertView::Alert(formatText(towerTip("host_continue"), hosting), kMoveHosting, true,
                     guarded(this, [this](int tag) { handlerAlert(static_cast<unsigned>(tag)); }));
    return;
  }
  requests::startHosting(floor_, chosenSlot_);
}

void TowerHostPanel::moveHosting() {
  // The old place is given up first; if stopHosting() returns false, no start is requested.
  if (requests::stopHosting()) requests::startHosting(floor_, chosenSlot_);
}

void TowerHostPanel::clearCoolDown() {
  int total = 0;
  // The result tells whether this player may skip the wait; if not, the toast names the VIP level
  // that opens it.
  if (tower().getRobInfo(total)) {
    confirmClearRobWait(this);
  } else {
    towerToast(formatText(towerTip("vip_open"), tower().getRobResetVIP()));
  }
}

void TowerHostPanel::handlerAlert(unsigned tag) {
  switch (tag) {
    case kMoveHosting: moveHosting(); break;
    default: break;
  }
}

}  // namespace velmora
