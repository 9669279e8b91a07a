/*
 * Runs the ranking panel: a column of tabs, a grid of ranked players and a box with the user's own
 * place. A tab click passes through doClick, which tells the shared ranking data the chosen type
 * and then either draws the stored list or requests it. The reply ends in the same drawing method,
 * updateUIRank. Cells and the user's box read the list and type from that shared data, so the type
 * must be chosen before anything is drawn. Touch on the grid is off from the click until a list
 * with rows is drawn or a refusal is handled.
 */
#include "Classes/view/rank/RankPanel.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/model/dataInfo/pvp/RankInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/rank/RankFormation.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/GridView.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ListView.h"

namespace velmora {
namespace {

/// The tabs, in order, and the list that each shows.
constexpr std::array kTabTypes{RankType::BattlePoint, RankType::Level, RankType::Arena6, RankType::Tower,
                               RankType::BossDamage};

/// The height of a row of the grid, that of its layout.
constexpr float kRowHeight = 96;
/// The rows that the list shows at once.
constexpr uint16_t kRowsAPage = 4;

// This name ties a tab's button to the tab host, so creation and lookup must both use it.
std::string tabButtonId(int tab) { return "btn_" + std::to_string(tab); }

// A number outside the tabs falls back to the battle point list: tab 1 gives Level, while -1 or 5
// gives BattlePoint.
RankType typeOfTab(int tab) {
  return tab >= 0 && tab < static_cast<int>(kTabTypes.size()) ? kTabTypes[tab] : RankType::BattlePoint;
}

const RankDetailVO* rowAt(unsigned index) {
  const RankVO* list = rankings().getRankVO();
  // The grid can ask for an index that a newer, shorter list no longer has; null then leaves the
  // cell as it is.
  return list && index < list->getRankList().size() ? list->getRankList().at(index) : nullptr;
}

/// The medal of the first three places, or the number on a plain ground; a place of 0 is no place.
void showPlace(const LayoutAccess& layout, uint32_t rank, std::string_view medal, std::string_view ground,
               std::string_view number) {
  // Rank 2 shows rank_no2.png on rank_no2_bg.png and hides the number; rank 4 hides the medal and
  // shows "4" on the plain ground.
  const bool medalled = rank >= 1 && rank < 4;
  layout.setShown(medal, medalled);
  layout.setShown(number, !medalled);
  if (medalled) {
    layout.setImage(medal, "rank/rank_no" + std::to_string(rank) + ".png");
    layout.setImage(ground, "rank/rank_no" + std::to_string(rank) + "_bg.png");
  } else {
    layout.setText(number, rank);
    layout.setImage(ground, "rank/rank_nox_bg.png");
  }
}

/// Shows the box of the value that a list ranks by, with the value, and hides the two others.
void showValue(const LayoutAccess& layout, const std::string& prefix, RankType type, uint32_t value) {
  // Three lists share the power box, so BattlePoint, Level and Arena6 all end up there. The prefix
  // lets one function serve both layouts: with "self_" and Tower it shows "self_top_floor" and
  // writes "self_label_floor".
  const char* shown = type == RankType::Tower ? "floor" : type == RankType::BossDamage ? "damage" : "power";
  for (const char* kind : {"power", "floor", "damage"}) {
    layout.setShown(prefix + "top_" + kind, std::string_view(kind) == shown);
  }
  layout.setText(prefix + "label_" + shown, value);
}

}  // namespace

bool RankCell::init() { return initWithLxml("rank/rankCell.xml"); }

void RankCell::updateCell(unsigned index) {
  const RankDetailVO* row = rowAt(index);
  if (!row) return;
  // The id is kept in the cell because the click handler reads it when pressed, not when it is
  // set.
  roleId_ = row->getRoleId();
  setText("player_name", row->getRoleName());
  setText("player_level", row->getLevel());
  if (auto* head = find<AvatarIconRole>("avatar_icon")) {
    head->setHeroCID(static_cast<int>(row->getLeaderId()));
    head->setVIP(static_cast<int>(row->getVipLevel()));
  }
  onClick("avatar_icon",
          [this] { ViewMgr::getInstance()->open<RankFormation>(RankFormation::From::Ranking, roleId_); });
  showDifference(*row, rankings().getRankType());
  showRankNo(row->getRank());
}

void RankCell::showDifference(const RankDetailVO& row, RankType type) {
  // Level and arena lists show the player's battle point, since their order isn't by the value in
  // the power box; the other three show the score they rank by.
  const bool byPower = type == RankType::Level || type == RankType::Arena6;
  showValue(*this, "", type, byPower ? row.getBattlePoint() : row.getScore());
}

void RankCell::showRankNo(uint32_t rank) { showPlace(*this, rank, "rank_no", "rank_no_bg", "normal_rank_no"); }

bool RankPanel::init(RankType first) {
  if (!initFramed(Lang::get("view", "title", "label", "rank"), "rank/rank.xml")) return false;
  // The first tab is only remembered here; onEnter() opens it, once the panel is on the stage.
  opening_ = first;
  auto* tabs = find<lumo::ListView>("listview_btn");
  if (!tabs || !find("self_rank_box")) return false;

  grid_ = GridBinder(*this, "gridview_rank");
  grid_.cells<RankCell>(
      [] {
        const RankVO* list = rankings().getRankVO();
        return list ? list->getRankList().size() : size_t{0};
      },
      [](RankCell& cell, unsigned index) { cell.updateCell(index); });

  // The cell size has to be set before the first load, which lays the rows out by it.
  fitRowsToGrid();
  // A scroll comes to rest on a whole row.
  if (auto* grid = grid_.get()) grid->setSorptionMode(true);
  std::vector<std::string> buttons;
  for (int tab = 0; tab < static_cast<int>(kTabTypes.size()); ++tab) {
    // The buttons must be in the list before the tab host is built from their names, btn_0 to
    // btn_4.
    tabs->addWidget(makeTab(tab, *tabs));
    buttons.push_back(tabButtonId(tab));
  }
  tabs_ = TabHost(*this, std::move(buttons));
  tabs_.onSelect([this](int tab) { doClick(typeOfTab(tab), false); });
  onReply(eMessageRole_GetRankList_C, [this](CommData&) {
    // The first request may have hidden the panel, so a reply shows it again before drawing.
    setVisible(true);
    updateUIRank();
  });
  // Refused before the first list has come, the panel has nothing to show, and may be an invisible mask.
  onRefusal(eMessageRole_GetRankList_C, [this](CommData& data) {
    toastIfRefused(&data);
    if (!listShown_) return hide();
    // With a list already on screen the panel stays open, and the rows get back the touch that
    // doClick took away.
    if (auto* grid = grid_.get()) grid->setTouchEnabled(true);
  });
  return true;
}

lumo::Widget* RankPanel::makeTab(int tab, const lumo::ListView& tabs) {
  const std::string text = Lang::get("view", "rank", "label", std::to_string(tab));
  auto* up = lumo::Image::create("op_activity/left_griditem_a.png");
  auto* upText = lumo::Label::create(text, "kangtingliu", 24);
  upText->setTextColor(Color{255, 255, 255, 255});
  upText->enableOutline(Color{67, 32, 0, 255}, 2);
  auto* down = lumo::Image::create("op_activity/left_griditem_b.png");
  auto* downText = lumo::Label::create(text, "kangtingliu", 24);
  downText->setTextColor(Color{164, 62, 0, 255});
  downText->enableOutline(Color{255, 247, 217, 255}, 2);
  const Size size = up->getContentSize();
  // Both captions sit 5 left of the middle, so an image 200 wide puts them at 95 and the text
  // doesn't jump between the two looks.
  for (lumo::Label* label : {upText, downText}) label->setPosition(size.width * 0.5f - 5, size.height * 0.5f);
  up->addChild(upText);
  down->addChild(downText);

  auto* button = lumo::Button::create(up, nullptr, down);
  // The list lays out boxes as wide as itself; the button sits in the middle of its own.
  auto* row = lumo::Box::create();
  row->setContentSize(Size{tabs.getContentSize().width, size.height});
  button->ignoreAnchorPointForPosition(false);
  button->setPosition(row->getContentSize().width * 0.5f, size.height * 0.5f);
  row->addWidget(button, tabButtonId(tab));
  return row;
}

void RankPanel::onEnter() {
  BasePanel::onEnter();
  // The requested tab counts for the first entry only; the exchange resets it, so entering again
  // starts on battle points.
  const RankType first = std::exchange(opening_, RankType::BattlePoint);
  doClick(first, true);
}

void RankPanel::onWindowResized(Size before) {
  BasePanel::onWindowResized(before);
  fitRowsToGrid();
}

// Rows are as wide as the grid and of fixed height, so a change of the window's size has to set
// them again.
void RankPanel::fitRowsToGrid() {
  if (auto* grid = grid_.get()) grid->setCellSize(Size{grid->getContentSize().width, kRowHeight});
}

void RankPanel::doClick(RankType type, bool hideWhileLoading) {
  // The old rows stay visible while the new list is on its way, so touch is off to keep them from
  // being used under the new type.
  if (auto* grid = grid_.get()) grid->setTouchEnabled(false);
  rankings().doClickRank(type);
  if (rankings().isNeedPullData(type)) {
    // Only the opening call hides the panel, as there is nothing to show yet; a change of tab
    // keeps the old list on screen.
    if (hideWhileLoading) setVisible(false);
    send(type);
  } else {
    updateUIRank();
  }
  updateUIBtn();
}

void RankPanel::send(RankType type) {
  // A list that a cut takes is asked for again once the game is back on line.
  ask([type] { return requests::getRankList(static_cast<int32_t>(type)); });
}

void RankPanel::updateUIBtn() {
  const RankType selected = rankings().getRankType();
  auto* tabs = find<lumo::ListView>("listview_btn");
  const auto shown = std::ranges::find(kTabTypes, selected);
  // The position in kTabTypes is the tab's number; a type that isn't among them lights no tab.
  const int selectedTab = shown == kTabTypes.end() ? TabHost::kNone : static_cast<int>(shown - kTabTypes.begin());
  tabs_.light(selectedTab);
  const auto* button = findOptional<lumo::Button>(tabButtonId(0));
  const float tabHeight = button ? button->getContentSize().height : 0;
  // A tab that starts below the visible part brings the list to its end. With tabs 80 high in a
  // list of 300, tab 4 starts at 320 and scrolls, while tab 3 starts at 240 and doesn't.
  if (tabs && selectedTab * tabHeight > tabs->getContentSize().height) {
    tabs->scrollTo(lumo::ScrollView::Location::Bottom, false);
  }
}

void RankPanel::updateUIRank() {
  // This is set even for an empty list: from now on a refusal shows its message but no longer
  // closes the panel.
  listShown_ = true;
  const RankVO* list = rankings().getRankVO();
  const size_t rows = list ? list->getRankList().size() : 0;
  // An empty list hides both the grid and the user's own box, and returns before touch is given
  // back.
  setShown("gridview_rank", rows > 0);
  if (rows == 0) {
    updateSelf(false);
    return;
  }
  if (auto* grid = grid_.get()) grid->setRowCnt(kRowsAPage);
  grid_.load();
  if (auto* grid = grid_.get()) grid->setTouchEnabled(true);
  updateSelf(true);
}

void RankPanel::updateSelf(bool shown) {
  setShown("self_rank_box", shown);
  const RankVO* list = rankings().getRankVO();
  // The box is hidden or shown before this check, but its contents are filled only when there is a
  // list to read.
  if (!shown || !list) return;
  const RoleDetailVO& self = player();
  setText("self_player_name", self.getRoleName());
  setText("self_player_level", self.getLv());
  if (auto* head = find<AvatarIconRole>("self_avatar_icon")) {
    head->setHeroCID(static_cast<int>(account().getLeader()));
    head->setVIP(static_cast<int>(self.getVipLv()));
  }
  showSelfDifference(*list);
  showRankNo(*list);
}

void RankPanel::showSelfDifference(const RankVO& list) {
  const RankType type = rankings().getRankType();
  // Name and level come from the player, but the value comes from the list, which carries the
  // user's own score and battle point.
  const bool byScore = type == RankType::Tower || type == RankType::BossDamage;
  showValue(*this, "self_", type, byScore ? list.getScore() : list.getBattlePoint());
}

void RankPanel::showRankNo(const RankVO& list) {
  const uint32_t rank = list.getRank();
  // The arena's place is told whatever the length of the list; 0 is no place at all.
  const bool listed = rank != 0 && (rankings().getRankType() == RankType::Arena6 || rank <= list.getRankList().size());
  setShown("self_rank_no_box", listed);
  setShown("self_no_in_rank", !listed);
  if (listed) showPlace(*this, rank, "self_rank_no", "self_rank_no_bg", "self_normal_rank_no");
}

}  // namespace velmora
