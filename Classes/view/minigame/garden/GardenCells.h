#pragma once

#include "Classes/view/common/Layout.h"

namespace velmora {

/// A day tab of the garden: its title, a lock until the day comes, and a red point while a reward waits in it.
class GardenMainMenuCell : public ViewCell {
 public:
  static GardenMainMenuCell* create() { return engine::make<GardenMainMenuCell>(); }
  bool init() override;
  void updateCell(int index);
  void onSelected(bool selected) override;

 private:
  int index_ = 0;
};

/// A tab of the selected day.
class GardenSubMenuCell : public ViewCell {
 public:
  static GardenSubMenuCell* create() { return engine::make<GardenSubMenuCell>(); }
  bool init() override;
  void updateCell(int index);
  void onSelected(bool selected) override;

 private:
  int index_ = 0;
};

/// One task of the selected tab: progress, rewards, and a button that takes them or leads to where the task is done.
class GardenItemCell : public ViewCell {
 public:
  static GardenItemCell* create() { return engine::make<GardenItemCell>(); }
  bool init() override;
  void updateCell(int index);
};

}  // namespace velmora
