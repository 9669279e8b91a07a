#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/view/common/Layout.h"

namespace lumo {
class HBox;
}

namespace velmora {

/// Asks the top-up panel to show a layer: 1 the top-up, 2 the VIP levels.
using LayerSwitch = std::function<void(uint8_t layer)>;

/// Fills the VIP progress of a layer's layout from the player's VIP experience.
void showVipProgress(const LayoutAccess& layer);

/// The top-up layer: the VIP progress and a pay button, which is not open yet.
class Pay : public ViewNode {
 public:
  static Pay* create() { return engine::make<Pay>(); }
  bool init() override;

  lumo::Widget* getRender() const { return render_; }
  void setCallfunc(LayerSwitch callback) { switch_ = std::move(callback); }
  /// The layer shows no level of its own.
  void load(unsigned /*level*/) {}

 private:
  lumo::Widget* render_ = nullptr;
  LayerSwitch switch_;
};

/// The VIP layer: one level at a time, with its privileges, its gift and the gift's state, which the player browses.
class Vip : public ViewNode {
 public:
  static constexpr unsigned kTopLevel = 15;

  static Vip* create() { return engine::make<Vip>(); }
  bool init() override;

  lumo::Widget* getRender() const { return render_; }
  void setCallfunc(LayerSwitch callback) { switch_ = std::move(callback); }

  void load(unsigned level);
  /// Shows the same level again.
  void fresh() { load(level_); }
  unsigned getLevel() const { return level_; }

 private:
  void showPrize();
  void updateButton();
  void createPrizeItem(const std::vector<int>& prize, lumo::HBox& row);

  lumo::Widget* render_ = nullptr;
  LayerSwitch switch_;
  unsigned level_ = 1;
};

}  // namespace velmora
