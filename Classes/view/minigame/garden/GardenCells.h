#pragma once

#include "Classes/view/common/Layout.h"

namespace velmora {

/// A day tab of the garden: its title, a lock until the day comes, and a red point while a reward waits in it.
class GardenMainMenuCell : public ViewCell {
 public:
  static GardenMainMenuCell* create(int index = 0) { return engine::make<GardenMainMenuCell>(index); }
  /// A grid makes its cells without an index and fills them by index.
  bool init() override { return init(0); }
  bool init(int index);
  void updateCell(int index);
  void onSelected(bool selected) override;

 private:
  int index_ = 0;
};

/// A tab of the selected day.
class GardenSubMenuCell : public ViewCell {
 public:
  static GardenSubMenuCell* create(int index = 0) { return engine::make<GardenSubMenuCell>(index); }
  /// A grid makes its cells without an index and fills them by index.
  bool init() override { return init(0); }
  bool init(int index);
  void updateCell(int index);
  void onSelected(bool selected) override;

 private:
  int index_ = 0;
};

/// One task of the selected tab: progress, rewards, and a button that takes them or leads to where the task is done.
class GardenItemCell : public ViewCell {
 public:
  static GardenItemCell* create(int index = 0) { return engine::make<GardenItemCell>(index); }
  /// A grid makes its cells without an index and fills them by index.
  bool init() override { return init(0); }
  bool init(int index);
  void updateCell(int index);

 private:
  int index_ = 0;
};

}  // namespace velmora
