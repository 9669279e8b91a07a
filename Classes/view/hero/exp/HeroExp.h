#pragma once

#include <cstdint>
#include <vector>

#include "Classes/view/common/RightClosePanel.h"
#include "Classes/view/hero/exp/FeedAllowance.h"

namespace velmora {

class ItemIcon;

/// One experience item of the strip: the stack that will be used, and the units left as the page predicts them.
struct ExpItem {
  uint32_t cfgId = 0;
  uint64_t entityId = 0;  ///< 0 when the player has none
  uint32_t count = 0;
};

/// An item of the strip, greyed when none is left.
class ExpItemCell : public ViewCell {
 public:
  static ExpItemCell* create() { return engine::make<ExpItemCell>(); }
  bool init() override;

  void load(const ExpItem& item);
  void setNum(uint32_t count);
  void dim();
  void light();
  void setSelected(bool selected);

  uint32_t getCfgID() const { return cfgId_; }
  void setCfgID(uint32_t cfgId) { cfgId_ = cfgId; }
  uint64_t getEntityID() const { return entityId_; }
  void setEntityID(uint64_t entityId) { entityId_ = entityId; }

 private:
  uint32_t cfgId_ = 0;
  uint64_t entityId_ = 0;
  uint32_t count_ = 0;
  ItemIcon* icon_ = nullptr;
  lumo::Label* expLabel_ = nullptr;
};

/// The popup in which experience items are fed to heroes: the chosen hero, or on demand all of them, over the strip of
/// items. The page grants the units of the selected item and counts what each hero has had.
class HeroExp : public RightClosePanel {
 public:
  /// On that hero.
  static HeroExp* create(uint32_t heroId) { return engine::make<HeroExp>(heroId); }

  using RightClosePanel::init;
  bool init(uint32_t heroId);

  /// Grants one unit of the selected item.
  bool isCanUse(uint32_t heroId, uint32_t& uses);
  void changeItemNum();
  void changeExpItemNum(uint32_t cfgId, uint32_t count);

 private:
  void load(uint32_t heroId);
  void getExpItemList();
  void bindHeroCell(class HeroExpCell& cell);
  uint64_t selectedEntity() const;
  void select(uint32_t cfgId);
  void markSelection();
  void showAllHeroes();

  uint32_t heroId_ = 0;
  uint64_t selectedItem_ = 0;
  FeedAllowance allowance_;  // of the selected item
  std::vector<ExpItem> items_;
  Handle<class HeroExpCell> headCell_;
};

}  // namespace velmora
