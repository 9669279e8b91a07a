#pragma once

#include <cstdint>
#include <vector>

#include "Classes/app/ViewRoles.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

class HeroCellEx;
class HeroMenu;
class RoleCfg;

/// The entry screen of the heroes: every hero that the game offers, owned or not, filtered by force through a strip of
/// tabs. Composable heroes come first, then the owned ones, then the rest. Touching an owned hero opens its page; a
/// new hero plays an effect on its cell and is revealed over the screen.
class HeroPanelEx : public BasePanel, public OwnHeroesList {
 public:
  static HeroPanelEx* create() { return engine::make<HeroPanelEx>(); }
  bool init() override;

  /// All forces, from the start of the list.
  void load();
  void load(int force);

  /// The display order of two hero rows.
  static bool heroSortFunc(const RoleCfg* a, const RoleCfg* b);
  /// 5 columns at 1136 and wider, 4 at 960, else 3; and the spacing that fills the width with them.
  static unsigned columnsFor(float width);
  static uint16_t spacingFor(float width, unsigned columns);

  /// Every cell that shows the hero loads it again and plays the compose effect.
  void updateHeroCell(uint32_t heroId);
  void updateHeroCells();
  /// The forces of every hero row, once each, ascending.
  void initCurrentForceList();
  const std::vector<int>& getForceIds() const { return forceIds_; }

  const std::vector<const RoleCfg*>& getShownList() const { return shown_; }
  HeroMenu* getMenu() const { return menu_; }
  const GridBinder& getGrid() const { return grid_; }

  void onEnter() override;
  /// Scrolls the list to the first of the player's heroes, and keeps it there when it is loaded again on entering.
  void showOwnHeroes() override;
  /// The columns and their spacing follow the window's width.
  void onWindowResized(Size before) override;

 protected:
  void handlerBack() override;

 private:
  void handlerTabMenuChanged(int force) { load(force); }
  void getHeroListByType();
  void getHeroListByTypeEx();
  void onCellTouched(unsigned index);
  void compoundHeroResutl(uint32_t heroId);
  void runGuides();
  void fitGridToWindow();
  /// The cell that shows that hero, or null.
  HeroCellEx* cellOf(uint32_t heroId) const;
  HeroCellEx* firstOwnedCell() const;
  void scrollToOwnHeroes();

  GridBinder grid_;
  HeroMenu* menu_ = nullptr;
  bool ownFirst_ = false;  ///< opened for a deed on one of the player's heroes
  int force_ = 0;
  unsigned columns_ = 0;
  // Rows live as long as the tables, which outlive every screen.
  std::vector<const RoleCfg*> shown_;
  std::vector<const RoleCfg*> full_;
  std::vector<int> forceIds_;
};

}  // namespace velmora
