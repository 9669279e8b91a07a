/*
 * Shows the soul sections as pages of a horizontal grid with a tab for each, and asks the server
 * to activate the next soul. Two section numbers, both from 1, drive the drawing: currentPage_ is
 * the page in view, workingSection_ the one with the next soul. A press goes out through
 * handlerActivite, the reply starts the animation in showUpdate, and its end reaches
 * handlerActiviteComplte, which moves on to the new section if it changed. Between press and end
 * busy_ blocks tabs, arrows and scrolling, and updateActive releases them.
 */
#include "Classes/view/hero/soul/SoulPanel.h"

#include <algorithm>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/SoulInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/hero/soul/SoulCell.h"
#include "engine/core/Services.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/GridView.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

/// The heights of the title bar, the tabs and the lower band, which leave the rest to the pages.
constexpr float kFixedHeight = 332;
// Caps the pages whatever the table holds: a highest section of 10 still gives 8 pages.
constexpr int kMostSections = 8;

/// The attributes shown, with their labels for the total and for what the next soul adds.
struct AttributeRow {
  uint32_t id;
  const char* total;
  const char* gain;
};
// The ids are the keys under which updateProp looks up both the total and the gain.
constexpr AttributeRow kAttributeRows[] = {
    {1, "hp_value", "hp_add_value"},
    {2, "atk_value", "atk_add_value"},
    {3, "def_value", "def_add_value"},
    {9, "amplifydamage_value", "amplifydamage_add_value"},
    {10, "reducesdamage_value", "reducesdamage_add_value"},
};

}  // namespace

// The "total" box stays hidden until showAll has figures to put in it. Without the grid or the
// centre box the panel refuses to open.
bool SoulPanel::init() {
  if (!initFramed(Lang::get("view", "title", "label", "soul"), "soul/soul.xml")) return false;
  setBgSrc("comm/rich_bg_1.png");
  setShown("total", false);
  auto* grid = find<lumo::GridView>("grid_view");
  if (!grid || !find("center")) return false;
  fitPages();

  onClick("btn_last", [this] { turnPage(false); });
  onClick("btn_next", [this] { turnPage(true); });
  onClick("btn_activity", [this] { handlerActivite(); });

  grid->setScrollDirection(lumo::ScrollDirection::Horizontal);
  grid->setSorptionMode(true);
  // The snapping step is one cell, and one cell is one page.
  grid->setSorption({grid->getCellSize().width, grid->getCellSize().height});
  grid->setEndScrollCallfunc([this](lumo::ScrollView*) { endFunc(); });
  GridBinder(grid).cells<SoulCell>([this] { return static_cast<size_t>(pageCount()); },
                                   [this] {
                                     SoulCell* page = SoulCell::create();
                                     if (page) page->setCompleteCallback([this] { handlerActiviteComplte(); });
                                     return page;
                                   },
                                   [](SoulCell& page, unsigned index) { page.load(index); });
  // A success does not free the button here: that waits for the animation, whose end calls
  // handlerActiviteComplte.
  onReply(eMessageRole_ActivateSoul_C, [this](CommData&) { showUpdate(); });
  // A refusal answers the request as well as a success would: the button is free again.
  onRefusal(eMessageRole_ActivateSoul_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    updateActive();
  });
  return true;
}

void SoulPanel::onEnter() {
  BasePanel::onEnter();
  // updateHead builds tabs only while tabs_ is empty, so the old ones must leave both the strip
  // and the list or the panel would keep them.
  for (const Handle<lumo::Widget>& tab : tabs_) tab->removeFromParentAndCleanup(true);
  tabs_.clear();
  showAll();
}

void SoulPanel::onWindowResized(Size before) {
  BasePanel::onWindowResized(before);
  fitPages();
}

void SoulPanel::fitPages() {
  auto* grid = find<lumo::GridView>("grid_view");
  lumo::Widget* center = find("center");
  if (!grid || !center) return;
  // A window 1136 high leaves 804 for the pages. A grid 1000 high is then scaled to 0.804, while
  // one 700 high stays at 1, as pages are never enlarged.
  const float centerHeight = engine::director().getWinSize().height - kFixedHeight;
  center->setHeight(centerHeight);
  grid->setScale(std::min(1.f, centerHeight / grid->getContentSize().height));
}

// Even an empty table gives one page. The other clamps use this as their upper bound with 1 as the
// lower, so it must not fall below 1.
int SoulPanel::pageCount() const { return std::clamp(souls().getMaxSection(), 1, kMostSections); }

// Finds the page only among the cells that the grid currently holds, so callers must expect null.
// The section counts from 1, the cell's index from 0.
SoulCell* SoulPanel::cachedPage(int section) const {
  auto* grid = find<lumo::GridView>("grid_view");
  if (!grid) return nullptr;
  for (const auto& [index, cell] : grid->getCachedCells()) {
    auto* page = dynamic_cast<SoulCell*>(cell.get());
    if (page && static_cast<int>(page->getSectionIndex()) + 1 == section) return page;
  }
  return nullptr;
}

void SoulPanel::showAll() {
  setShown("total", true);
  // The panel opens on the section with the next soul, so both numbers start out equal.
  currentPage_ = workingSection_ = std::clamp(souls().getSelectSoul(), 1, pageCount());
  updateHead();
  if (auto* grid = find<lumo::GridView>("grid_view")) {
    grid->load();
    grid->pageTo(currentPage_ - 1, false);
  }
  updateProp();
  updateActive();
}

void SoulPanel::updateHead() {
  lumo::Widget* strip = find("hbox_head");
  if (!strip) return;
  // The tabs are built on the first call after onEnter; later calls only recolour them.
  if (tabs_.empty()) {
    for (int section = 1; section <= pageCount(); ++section) {
      Layout face("soul/soul_title_cell.xml");
      lumo::Widget* tab = face.getRoot();
      auto* button = dynamic_cast<lumo::Button*>(tab);
      if (!button) return;
      const std::string picture = formatText("soul/%s_icon1.png", SoulCell::sectionName(section));
      if (auto* up = lumo::WidgetHelper::findImageByID(button->getUpState(), "up_img")) up->setSource(picture);
      // The disabled face is the one seen on the selected tab, so it needs the picture as well.
      if (auto* off = lumo::WidgetHelper::findImageByID(button->getDisabledState(), "disabled_image")) {
        off->setSource(picture);
      }
      bindClick(button, [this, section] { selectPage(section); });
      strip->addWidget(button);
      tabs_.emplace_back(button);
    }
  }
  for (int section = 1; section <= static_cast<int>(tabs_.size()); ++section) {
    auto* button = dynamic_cast<lumo::Button*>(tabs_[section - 1].get());
    // The tab of the page in view is disabled, which both marks it and stops it from being pressed
    // again.
    button->setEnabled(section != currentPage_);
    const bool reached = section <= workingSection_;
    if (auto* up = lumo::WidgetHelper::findImageByID(button->getUpState(), "up_img")) {
      up->setFilter(lumo::Image::FilterType::Gray);
      // With workingSection_ at 3, tabs 1 to 3 are half gray and those from 4 on fully gray. On
      // the disabled face below, a reached section shows in full colour instead.
      up->setGrayPercent(reached ? 50 : 100);
    }
    if (auto* off = lumo::WidgetHelper::findImageByID(button->getDisabledState(), "disabled_image")) {
      off->setFilter(reached ? lumo::Image::FilterType::None : lumo::Image::FilterType::Gray);
      off->setGrayPercent(100);
    }
  }
}

void SoulPanel::updateProp() {
  AttributeVO::Dict total;
  AttributeVO::Dict gain;
  souls().getAttributeTotal().getDict(total);
  souls().getAttributeAdd().getDict(gain);
  for (const AttributeRow& row : kAttributeRows) {
    setText(row.total, formatText("%d", total[row.id]));
    const int added = gain[row.id];
    setText(row.gain, formatText("+%d", added));
    // A gain of 0 hides its label, so "+0" is never seen.
    setShown(row.gain, added >= 1);
  }
}

// Puts the lower band in its resting state: hides the three notices, frees the button and the
// scrolling, then shows the one notice that fits the page in view.
void SoulPanel::updateActive() {
  for (const char* id : {"canActivate", "activated", "in_activity"}) setShown(id, false);
  setUsable("btn_activity", true);
  busy_ = false;
  if (auto* grid = find<lumo::GridView>("grid_view")) grid->setScrollEnabled(true);

  const SoulCfg* next = cfgRow<SoulCfg>(souls().getSelectID());
  // With workingSection_ at 3, page 3 offers the activation, page 4 shows "in_activity" and page 2
  // "activated". When no next soul is found, page 3 falls through to "activated" too.
  if (currentPage_ == workingSection_ && next) {
    setShown("canActivate", true);
    const uint32_t stars = player().getLevelStars();
    setText("start_text", formatText("%d/%d", stars, next->getMaterial()));
    // The two numbers differ in signedness, hence cmp_greater. A cost of 12 is red with 11 stars
    // and green with 12.
    setTextColor("start_text", std::cmp_greater(next->getMaterial(), stars) ? Color::kRed : Color::kGreen);
    return;
  }
  setShown(workingSection_ < currentPage_ ? "in_activity" : "activated", true);
}

// Runs when a scroll comes to rest, and takes the page from the grid, which counts from 0.
void SoulPanel::endFunc() {
  auto* grid = find<lumo::GridView>("grid_view");
  if (!grid) return;
  currentPage_ = grid->getPageIndex() + 1;
  for (int section = 1; section <= static_cast<int>(tabs_.size()); ++section) {
    tabs_[section - 1]->setEnabled(section != currentPage_);
  }
  // handlerActiviteComplte clears the flag before its two page moves. The next call here then only
  // sets it again, and the one after that refreshes the band.
  if (refreshOnScroll_) {
    updateActive();
  } else {
    refreshOnScroll_ = true;
  }
  setShown("btn_last", currentPage_ != 1);
  setShown("btn_next", currentPage_ != pageCount());
}

void SoulPanel::selectPage(int page) {
  if (busy_) return;
  // Set before the jump, so the tabs change at once.
  currentPage_ = page;
  for (int section = 1; section <= static_cast<int>(tabs_.size()); ++section) {
    tabs_[section - 1]->setEnabled(section != currentPage_);
  }
  if (auto* grid = find<lumo::GridView>("grid_view")) grid->pageTo(page - 1, false);
}

// currentPage_ is left alone here; endFunc sets it once the scroll has ended.
void SoulPanel::turnPage(bool forward) {
  auto* grid = find<lumo::GridView>("grid_view");
  if (busy_ || !grid) return;
  forward ? grid->next(1, true) : grid->previous(1, true);
}

void SoulPanel::handlerActivite() {
  const SoulCfg* next = cfgRow<SoulCfg>(souls().getSelectID());
  if (!next) return;
  // Too few stars are caught here, so no request is sent and nothing gets locked.
  if (std::cmp_greater(next->getMaterial(), player().getLevelStars())) {
    ToastView::Toast(Lang::get("view", "formation", "soul", "noEnoughMaterial"));
    return;
  }
  // The page waits for the answer, which comes only to a request that went out.
  if (!requests::activateSoul()) return;
  // From here the page is locked. A refusal unlocks it through updateActive, a success through
  // handlerActiviteComplte.
  setUsable("btn_activity", false);
  busy_ = true;
  if (auto* grid = find<lumo::GridView>("grid_view")) grid->setScrollEnabled(false);
}

void SoulPanel::showUpdate() {
  // workingSection_ still names the section of the soul just activated, because it moves only in
  // handlerActiviteComplte. Updating it earlier would play the animation on the wrong page.
  if (SoulCell* page = cachedPage(workingSection_)) page->playActiviteArmature();
  const SoulCfg* activated = cfgRow<SoulCfg>(souls().getSoulID());
  // The bubble needs the first two entries of the reward; a soul with a shorter list shows none.
  if (activated && activated->getReward().size() >= 2) {
    BubbleView::bubble(BubbleInfo::Type::Item, activated->getReward()[0], activated->getReward()[1], 0.4f, 2.0f);
  }
  // A page that is not cached has nothing to play: finish at once.
  if (!cachedPage(workingSection_)) handlerActiviteComplte();
}

void SoulPanel::handlerActiviteComplte() {
  workingSection_ = std::clamp(souls().getSelectSoul(), 1, pageCount());
  auto* grid = find<lumo::GridView>("grid_view");
  if (workingSection_ == currentPage_) {
    updateActive();
  } else if (grid) {
    grid->load();
    refreshOnScroll_ = false;
    // Going from section 2 to 3, this jumps to index 1 without animation and then slides to index
    // 2, so the player sees one page turn from wherever the grid stood.
    grid->pageTo(workingSection_ - 2, false);
    grid->pageTo(workingSection_ - 1, true);
  }
  // The mark is set after the paging, so that the page may be in the cache by now; if it is not,
  // the step is skipped.
  if (SoulCell* page = cachedPage(workingSection_)) page->changeActivited(souls().getSelectPlace());
  updateHead();
  updateProp();
}

}  // namespace velmora
