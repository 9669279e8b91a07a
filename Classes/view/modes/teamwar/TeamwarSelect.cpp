#include "Classes/view/modes/teamwar/TeamwarSelect.h"

#include "Classes/comm/requests/Team.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/modes/teamwar/TeamwarFigure.h"

namespace velmora {

bool TeamwarSelectCell::init() {
  if (!initWithLxml("teamwar/teamSelectCell.xml")) return false;
  setFocusBlurEffect(FocusBlurEffect::None);
  onClick("btn_create", [this] { requests::createTeam(target_); });
  onClick("btn_join", [this] { requests::fastJoinTeam(target_); });
  showSelected(false);
  return true;
}

void TeamwarSelectCell::updateCell(unsigned index) {
  const uint32_t* target = rules::elementAt(teamwar().getTargetList(), index);
  target_ = target ? *target : 0;
  const RoleCfg* row = cfgRow<RoleCfg>(static_cast<int>(target_));
  setText("role_name", row ? row->getName() : std::string());
  standFigure(find("hero_pos"), target_);
}

void TeamwarSelectCell::showSelected(bool selected) {
  setShown("normal_bg", !selected);
  setShown("selected_bg", selected);
  setShown("pop_menu", selected);
  setShown("text_hint", !selected);
}

bool TeamwarSelect::init() {
  if (!initWithLxml("teamwar/teamSelect.xml")) return false;
  // The page shows the targets of this moment; a new list comes with a new page.
  const size_t targets = teamwar().getTargetList().size();
  grid_ = GridBinder(*this, "grid_view");
  grid_
      .cells<TeamwarSelectCell>([targets] { return targets; },
                                [](TeamwarSelectCell& cell, unsigned i) { cell.updateCell(i); })
      .keepSelection()
      .onClick([this](unsigned i) { onCellClicked(i); });
  if (!grid_.get()) return false;
  grid_.get()->setSorptionMode(true);
  grid_.load();
  return true;
}

void TeamwarSelect::onCellClicked(unsigned index) {
  // The selection is kept by index, so that a cell that the grid reuses for another target does not carry it along.
  if (grid_.selected() != static_cast<int>(index)) grid_.select(static_cast<int>(index));
}

}  // namespace velmora
