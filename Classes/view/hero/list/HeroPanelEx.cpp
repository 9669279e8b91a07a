/*
 * Lists the open heroes of the config, owned or not, in a grid that scrolls sideways, and opens
 * the page of an owned one. Entering the panel runs load(), which builds and sorts the lists,
 * fills the grid and the force menu, and then points the running guides at cells. The grid reads
 * shown_ by index whenever it needs a cell, so a change to that list must be followed by a reload
 * of the grid. Server messages redraw cells in place without sorting again, so heroes do not jump
 * while the player looks at them.
 */
#include "Classes/view/hero/list/HeroPanelEx.h"

#include <algorithm>

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/base/Lang.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/hero/common/HeroReplies.h"
#include "Classes/view/hero/list/HeroCellEx.h"
#include "Classes/view/hero/list/HeroMenu.h"
#include "Classes/view/hero/operate/HeroOperatePanel.h"
#include "Classes/view/shop/gacha/GachaShowHero.h"
#include "engine/core/Services.h"

namespace velmora {
namespace {

constexpr float kCellWidth = 204;
/// Room left at the ends of the grid for its arrows.
constexpr float kGridArrowRoom = 100;
/// The guide row that the skill guide shows on the first hero, whatever its own step.
constexpr int kSkillGuideHeroRow = 10402;

// Compares the two counts by value, whatever their signedness. A row that asks for no fragments
// can always be composed.
bool composable(const RoleCfg& row) {
  return std::cmp_greater_equal(bag().getItemNum(row.getDebris_id()), row.getDebris_num());
}

}  // namespace

// The limits belong to the wider layout: 1136 gives 5 columns, 1135 and 960 give 4, 959 gives 3.
unsigned HeroPanelEx::columnsFor(float width) { return width >= 1136 ? 5 : width >= 960 ? 4 : 3; }

// Shares what the cells leave free between both sides of each column: at 960 with 4 columns, 860
// less 816 leaves 44, or 5.5 a side.
uint16_t HeroPanelEx::spacingFor(float width, unsigned columns) {
  return lumo::GridView::spacingOf((width - kGridArrowRoom - columns * kCellWidth) / (2.0f * columns));
}

bool HeroPanelEx::init() {
  if (!initFramed(Lang::get("view", "title", "label", "hero"), "hero/hero.xml")) return false;

  grid_ = GridBinder(*this, "hero_gridview");
  lumo::GridView* grid = grid_.get();
  // Later methods use the grid without asking again, so the panel must not come up without it.
  if (!grid) return false;
  grid->setScrollDirection(lumo::ScrollDirection::Horizontal);
  grid->setSorptionMode(true);
  // Decided once: a list built during a guide keeps still for the panel's life.
  grid->setScrollEnabled(!NewbieMgr::getInstance()->isRunning());
  // Both callbacks read shown_ at the time of the call, so after a rebuild the same index may mean
  // another hero.
  grid_
      .cells<HeroCellEx>([this] { return shown_.size(); },
                         [this](HeroCellEx& cell, unsigned i) { cell.load(static_cast<uint32_t>(shown_[i]->getId())); })
      .onClick([this](unsigned i) { onCellTouched(i); });
  fitGridToWindow();

  menu_ = HeroMenu::create();
  if (!menu_) return false;
  menu_->setCallback([this](uint32_t force) { handlerTabMenuChanged(static_cast<int>(force)); });
  menu_->ignoreAnchorPointForPosition(false);
  menu_->setPercentX(50);
  menu_->setPercentY(50);
  if (lumo::Widget* box = find("box_menu")) box->addWidget(menu_);

  onClick("btn_formation", [] { ViewMgr::getInstance()->showPanel(PanelType::Formation); });
  // The button also shows while the formation is still closed, if the feature is marked to be seen
  // before it opens.
  setShown("btn_formation", features().getViewFuncIsOpen(ViewFunc::Formation) ||
                                features().isViewFuncNeedShowWhenNotOpen(ViewFunc::Formation));

  // A cell asks for the compound.
  onRefusal(eMessageHero_Compound_C);
  // The cell is updated only when the message carries an id, but the guide step is completed
  // either way.
  onReply(eMessageHero_NewHero_S, [this](CommData& data) {
    if (const auto* heroId = data.getUserData<Value>(); heroId && !heroId->isNull()) {
      compoundHeroResutl(static_cast<uint32_t>(heroId->asInt()));
    }
    guide::complete(guide::kCompose, 2);
  });
  // After these every cell shows its hero anew; the order stays as it is.
  const auto redraw = [this](CommData&) { updateHeroCells(); };
  for (const MsgID reply : hero::heroReplies()) onNotice(reply, redraw);
  onNotice(eMessageHero_SetLeader_S, redraw);
  onNotice(eMessageHero_SetFormation_S, redraw);
  return true;
}

// The order matters: the columns follow from the width, the spacing from the columns, and the
// grid's width from the spacing. At 960 the spacing of 5.5 becomes 5 and the grid is 4 times 214,
// or 856, wide. The arrows then move by the same number of columns.
void HeroPanelEx::fitGridToWindow() {
  lumo::GridView* grid = grid_.get();
  const float width = engine::director().getWinSize().width;
  columns_ = columnsFor(width);
  grid->setColumnCnt(static_cast<uint16_t>(columns_));
  const uint16_t spacing = spacingFor(width, columns_);
  grid->setHSpacing(spacing);
  // The spacing is truncated; the grid is narrowed to its columns, so that no sliver of the next cell shows.
  grid->setWidth(static_cast<float>(columns_) * (kCellWidth + 2.0f * spacing));
  grid_.arrows("btn_arrow_left", "btn_arrow_right", columns_);
}

void HeroPanelEx::onWindowResized(Size before) {
  BasePanel::onWindowResized(before);
  fitGridToWindow();
  grid_.fresh();
  if (menu_) menu_->fitToWindow();
}

void HeroPanelEx::onEnter() {
  BasePanel::onEnter();
  load();
}

// Starts from all forces each time the panel enters. menu_->load() reports force 0 back to this
// panel, so scrolling to the owned heroes waits until after it, and the guides come last because
// they look for cells in the filled grid.
void HeroPanelEx::load() {
  force_ = 0;
  getHeroListByType();
  getHeroListByTypeEx();
  heroes().sortHerosList(full_);
  grid_.load();
  menu_->load();
  if (ownFirst_) scrollToOwnHeroes();
  runGuides();
}

// Filters by one force, and unlike the full load leaves the menu, the scrolling to owned heroes
// and the guides alone.
void HeroPanelEx::load(int force) {
  force_ = force;
  getHeroListByType();
  getHeroListByTypeEx();
  // The model is given the list of all open heroes, so the chosen tab does not narrow what it
  // works with.
  heroes().sortHerosList(full_);
  grid_.load();
}

// Force 0 lets every open row through; a row that is not open is left out whatever the force.
void HeroPanelEx::getHeroListByType() {
  shown_.clear();
  for (const RoleCfg* row : cfgRows<RoleCfg>()) {
    if (row->getOpen() != 0 && (force_ == 0 || row->getForce() == force_)) shown_.push_back(row);
  }
  std::sort(shown_.begin(), shown_.end(), heroSortFunc);
}

void HeroPanelEx::getHeroListByTypeEx() {
  full_.clear();
  for (const RoleCfg* row : cfgRows<RoleCfg>()) {
    if (row->getOpen() != 0) full_.push_back(row);
  }
  std::sort(full_.begin(), full_.end(), heroSortFunc);
}

// Puts heroes that can be composed first, then the owned ones, then the rest; the unowned go by id
// within their group. Owned heroes compare by team, quality, level and stars, each only when the
// ones before are equal. std::sort needs a strict order, so a new criterion must likewise decide
// only where the two differ.
bool HeroPanelEx::heroSortFunc(const RoleCfg* a, const RoleCfg* b) {
  const HeroVO* heroA = heroes().findHeroByID(static_cast<uint32_t>(a->getId()));
  const HeroVO* heroB = heroes().findHeroByID(static_cast<uint32_t>(b->getId()));
  if (!heroA && !heroB) {
    const bool composableA = composable(*a);
    if (composableA == composable(*b)) return a->getId() < b->getId();
    return composableA;
  }
  // Only one of the two is owned from here: the owned hero comes first unless the other can be
  // composed.
  if (!heroB) return !composable(*b);
  if (!heroA) return composable(*a);

  // During the dress guide the first hero leads the owned ones, ahead even of the team, but still
  // stands behind heroes that can be composed.
  if (isGuideRunning(guide::kDress)) {
    const bool firstA = heroA->getHeroId() == guide::kFirstHero;
    if (firstA != (heroB->getHeroId() == guide::kFirstHero)) return firstA;
  }
  const bool teamA = heroes().isInTeam(heroA->getHeroId());
  if (teamA != heroes().isInTeam(heroB->getHeroId())) return teamA;
  if (heroA->getQuality() != heroB->getQuality()) return heroA->getQuality() > heroB->getQuality();
  if (heroA->getLevel() != heroB->getLevel()) return heroA->getLevel() > heroB->getLevel();
  return heroA->getStars() > heroB->getStars();
}

// The index counts in shown_, the list as filtered now. A hero not owned has no page to open and
// gets a toast.
void HeroPanelEx::onCellTouched(unsigned index) {
  const auto heroId = static_cast<uint32_t>(shown_[index]->getId());
  if (!heroes().findHeroByID(heroId)) {
    ToastView::Toast(Lang::get("view", "hero", "toast", "hero", "result", "noget"));
    return;
  }
  ViewMgr::getInstance()->open<HeroOperatePanel>(heroId);
}

void HeroPanelEx::compoundHeroResutl(uint32_t heroId) {
  heroes().sortHerosList(full_);
  // The lists stay as they are, so the new hero keeps its place.
  updateHeroCell(heroId);
  GachaShowHero* reveal = GachaShowHero::create(GachaShowHero::NumType::RevealOnly, 0, heroId, 0);
  if (!reveal) return;
  reveal->ignoreAnchorPointForPosition(true);
  addChild(reveal, 10);
  // The reveal may be gone before the second has passed; the weak handle then tests false and
  // nothing is played.
  WeakHandle<GachaShowHero> shown(reveal);
  scheduleOnce("Show", 1.0f, [shown](float) {
    if (shown) shown->playShowAnim();
  });
}

// Reaches only cells that the grid holds at present. A hero scrolled out of sight gets no effect,
// and its cell reads the new state when it is next loaded.
void HeroPanelEx::updateHeroCell(uint32_t heroId) {
  for (const auto& [index, held] : grid_.get()->getCachedCells()) {
    auto* cell = dynamic_cast<HeroCellEx*>(held.get());
    if (!cell || cell->getHeroID() != heroId) continue;
    cell->load(heroId);
    cell->playEffect();
  }
}

// Sorting comes before std::unique, which drops only neighbouring duplicates: 3, 1, 3 becomes 1,
// 3, 3 and then 1, 3.
void HeroPanelEx::initCurrentForceList() {
  forceIds_.clear();
  for (const RoleCfg* row : cfgRows<RoleCfg>()) forceIds_.push_back(row->getForce());
  std::sort(forceIds_.begin(), forceIds_.end());
  forceIds_.erase(std::unique(forceIds_.begin(), forceIds_.end()), forceIds_.end());
}

// Each cell loads the hero it already shows, so neither the order nor the scroll position changes.
void HeroPanelEx::updateHeroCells() {
  for (const auto& [index, held] : grid_.get()->getCachedCells()) {
    if (auto* cell = dynamic_cast<HeroCellEx*>(held.get())) cell->load(cell->getHeroID());
  }
}

// The wish is kept in a flag, as the panel may not have entered yet; load() then does the
// scrolling. A running panel scrolls at once.
void HeroPanelEx::showOwnHeroes() {
  ownFirst_ = true;
  if (isRunning()) scrollToOwnHeroes();
}

// Does nothing when no hero in the filtered list is owned.
void HeroPanelEx::scrollToOwnHeroes() {
  const auto owned = std::ranges::find_if(
      shown_, [](const RoleCfg* row) { return heroes().findHeroByID(static_cast<uint32_t>(row->getId())) != nullptr; });
  lumo::GridView* grid = grid_.get();
  if (owned == shown_.end() || !grid) return;
  const auto index = static_cast<unsigned>(owned - shown_.begin());
  // Turns the hero's index into columns to move: with 2 rows, index 7 lies 3 columns on. Counting
  // at least one row avoids a division by zero.
  grid->next(index / std::max<unsigned>(grid->getRowCnt(), 1), false);
  grid_.updateArrows();
}

// Gives null for a hero that the present filter leaves out.
HeroCellEx* HeroPanelEx::cellOf(uint32_t heroId) const {
  const auto shown = std::ranges::find(shown_, static_cast<int>(heroId), &RoleCfg::getId);
  return shown == shown_.end() ? nullptr : grid_.cellAt<HeroCellEx>(static_cast<unsigned>(shown - shown_.begin()));
}

HeroCellEx* HeroPanelEx::firstOwnedCell() const {
  const auto owned = std::ranges::find_if(
      shown_, [](const RoleCfg* row) { return heroes().findHeroByID(static_cast<uint32_t>(row->getId())) != nullptr; });
  return owned == shown_.end() ? nullptr : cellOf(static_cast<uint32_t>((*owned)->getId()));
}

void HeroPanelEx::runGuides() {
  // Each step points at the hero it speaks of, wherever the list has put that hero: heroes that can be composed come
  // before those already owned. The evolving is done once the drawn hero has evolved, so it points at him, if he is
  // there.
  HeroCellEx* drawn = heroes().findHeroByID(guide::kFirstDrawnHero) ? cellOf(guide::kFirstDrawnHero) : nullptr;
  // Falls back to the first owned hero in list order when the drawn hero is not owned or has no
  // cell.
  guide::advanceTo(guide::kEvolve, 2, drawn ? drawn : firstOwnedCell(), "no hero of the player's shows");
  // The skills guide starts on the heroes' screens: here too, as after a restart there is no evolve popup to close.
  NewbieMgr::getInstance()->onOpenView(ViewFunc::Hero);
  if (isGuideRunning(guide::kSkill)) {
    if (HeroCellEx* hero = firstOwnedCell()) {
      NewbieMgr::getInstance()->showNewbie(
          kSkillGuideHeroRow, [](int) {}, hero);
    } else {
      guide::giveWayAt(guide::kSkill, 1, "no hero of the player's shows");
    }
  }
  guide::advanceTo(guide::kStarUp, 2, cellOf(guide::kFirstHero), "the first hero does not show");
  // The compose button is visible only while enough fragments are held for a hero not yet owned,
  // so its visibility tells whether the step can be done.
  HeroCellEx* lyra = cellOf(guide::kLyra);
  lumo::Widget* compose =
      lyra && lyra->getCompoundButton() && lyra->getCompoundButton()->isVisible() ? lyra->getCompoundButton() : nullptr;
  guide::advanceTo(guide::kCompose, 2, compose, "Lyra cannot be composed");
  guide::advanceTo(guide::kDress, 2, cellOf(guide::kFirstHero), "the first hero does not show");
}

void HeroPanelEx::handlerBack() {
  // The guides end before the panel goes, so that the screen beneath finds the next one when it regains the focus.
  guide::complete(guide::kSkill, 3);
  guide::complete(guide::kCompose, 4);
  guide::complete(guide::kDress, 4);
  hide();
}

}  // namespace velmora
