/*
 * Shows the player's past fights straight from the model, newest first. Entering the panel sends
 * the request, its reply runs loadList, and the grid then has updateCell fill the cells. Neither
 * class keeps a copy of the records: the cell count and each cell's content are read through
 * arena() when they are needed.
 */
#include "Classes/view/arena/ArenaPKRecordPanel.h"

#include <string>

#include "Classes/base/Lang.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/comm/requests/Arena.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "lumo/widget/GridView.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr uint32_t kPromotedFight = 1, kChallengedFight = 2;
constexpr uint32_t kFightWon = 1, kFightLost = 2;
constexpr Color kPlacesLost{255, 57, 57, 255};

}  // namespace

bool ArenaPKRecordCell::init() {
  if (!initWithLxml("arena/arenaPKRecordCell.xml")) return false;
  // Read before updateCell can paint the label red. Taken later, from a reused cell, it could be
  // the colour of a loss.
  if (const auto* places = find<lumo::Label>("text_change_value")) placesWonColour_ = places->getTextColor();
  return true;
}

void ArenaPKRecordCell::updateCell(unsigned index) {
  const auto& records = arena().getPKRecords();
  if (index >= records.size()) return;
  // Counts back from the end of the list: with 5 records, index 0 reads record 4 and index 4 reads
  // record 0. The check above also keeps this unsigned subtraction from wrapping round, as it
  // would for an empty list.
  const ArenaPKRecordVO& record = *records.at(records.size() - 1 - index);
  setImage("icon_ret", record.getResult() == kFightWon ? "arena_2/icon_1.png" : "arena_2/icon_2.png");
  if (auto* head = find<AvatarIconRole>("icon_role")) {
    head->setHeroCID(static_cast<int>(record.getLeader()));
    head->setTouchEnabled(false);
  }
  setText("text_level", record.getLevel());
  setText("text_name", record.getRoleName());
  setUsable("btn_share", false);
  setUsable("btn_record", false);
  setText("text_time", TimeUtilGetTimeCount(static_cast<int64_t>(record.getTimestamp())) +
                           Lang::get("view", "time", "label", "before"));

  // A reused cell may have shown a loss: every property is set again.
  const bool climbed = record.getMethod() == kPromotedFight && record.getResult() == kFightWon;
  // Method 1 with result 1 climbs and method 2 with result 2 falls. For the other pairs, such as
  // method 2 with result 1, the arrow and the number are hidden and left unfilled.
  const bool fell = record.getMethod() == kChallengedFight && record.getResult() == kFightLost;
  setShown("arrow_up", climbed || fell);
  setShown("text_change_value", climbed || fell);
  if (!climbed && !fell) return;
  setImage("arrow_up", climbed ? "comm1/arrow_2.png" : "comm1/arrow_3.png");
  setText("text_change_value", record.getRankchg());
  auto* places = find<lumo::Label>("text_change_value");
  if (places) places->setTextColor(fell ? kPlacesLost : placesWonColour_);
}

bool ArenaPKRecordPanel::init() {
  if (!initPopup("arena/arenaPKRecord.xml")) return false;
  grid_ = GridBinder(*this, "grid_view");
  grid_.cells<ArenaPKRecordCell>([] { return arena().getPKRecords().size(); },
                                 [](ArenaPKRecordCell& cell, unsigned index) { cell.updateCell(index); });
  if (auto* grid = grid_.get()) grid->setSorptionMode(true);
  onReply(eMessageArena_PKRecords_C, [this](CommData&) { loadList(); });
  return true;
}

void ArenaPKRecordPanel::onEnter() {
  ViewPanel::onEnter();
  requests::getPKRecords();
}

void ArenaPKRecordPanel::loadList() {
  const size_t records = arena().getPKRecords().size();
  setShown("text_none_tips", records == 0);
  // Without records the grid is not loaded, and the hint shows instead.
  if (records > 0) grid_.load();
}

}  // namespace velmora
