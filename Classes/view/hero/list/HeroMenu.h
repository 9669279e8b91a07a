#pragma once

#include <cstdint>
#include <functional>

#include "Classes/view/common/Layout.h"
#include "lumo/node/GridCell.h"
#include "lumo/widget/Widget.h"

namespace velmora {

class ArtFontBtn;

/// One tab of the force strip: a button with the force's name. The selected tab is the disabled one.
class HeroMenuCell : public lumo::GridCell {
 public:
  using Callback = std::function<void(uint32_t force)>;

  static HeroMenuCell* create() { return engine::make<HeroMenuCell>(); }
  bool init() override;

  /// Shows the force, not selected.
  void load(uint32_t force);
  void setSelected(bool selected);
  void setClickCallback(Callback callback) { callback_ = std::move(callback); }

  virtual uint32_t getIndex() const { return force_; }
  virtual void setIndex(uint32_t force) { force_ = force; }
  ArtFontBtn* getButton() const { return button_; }

 private:
  void setBtnCallFunc(lumo::Widget* button, lumo::TouchType type);

  uint32_t force_ = 0;
  Callback callback_;
  ArtFontBtn* button_ = nullptr;
};

/// The row of tabs across the hero list that filters it by force: all forces first, then each force of an open hero
/// in ascending order. It scrolls with two arrows when the tabs do not fit, and tells its owner of each choice. The
/// forces and their names belong to the hero model.
class HeroMenu : public lumo::Widget, public LayoutAccess {
 public:
  using Callback = std::function<void(uint32_t force)>;

  static HeroMenu* create() { return engine::make<HeroMenu>(); }
  bool init() override;

  /// Fills the tabs anew where they stand and chooses all forces.
  void load();
  /// Spreads as many tabs as fit across the window's width, as it opens; a resized window has them spread again.
  void fitToWindow();
  /// Marks the force's tab and tells the owner.
  void selectedFunc(uint32_t force);
  void setCallback(Callback callback) { callback_ = std::move(callback); }

  /// As many tabs as fit the width beside the arrows, at most one a force; and the spacing that spreads them.
  static unsigned columnsFor(size_t forces, float width);
  static uint16_t spacingFor(float width, unsigned columns);

  uint32_t getSelected() const { return selected_; }
  unsigned getColumnCount() const { return columns_; }
  lumo::GridView* getGrid() const { return grid_; }

 private:
  const lumo::WidgetReader* layoutReader() const override { return reader_; }
  lumo::GridCell* cellForIndex(lumo::GridCell* reusable, unsigned index);
  void scrollCallfunc();
  void handlerFunc(lumo::Widget* widget, lumo::TouchType type);

  Handle<lumo::WidgetReader> reader_;
  lumo::GridView* grid_ = nullptr;
  lumo::Widget* left_ = nullptr;
  lumo::Widget* right_ = nullptr;
  unsigned columns_ = 0;
  uint32_t selected_ = 0;
  Callback callback_;
};

}  // namespace velmora
