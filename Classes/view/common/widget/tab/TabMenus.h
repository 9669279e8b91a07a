#pragma once

#include <utility>
#include <vector>

#include "Classes/app/EngineTypes.h"
#include "engine/base/Containers.h"
#include "engine/scene/ColorLayer.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace velmora {

class TabMenus;

class TabMenusDataSource {
 public:
  /// A node with exactly two children: the selected look, then the normal one.
  virtual Node* tabAtIndex(TabMenus* menus, int index) = 0;
  virtual unsigned numberOfTabs(TabMenus* menus) = 0;

 protected:
  ~TabMenusDataSource() = default;
};

class TabMenusDelegate {
 public:
  virtual void tabClicked(TabMenus* menus, int index) = 0;
  virtual void lockedTabClicked(TabMenus* menus, int index) = 0;

 protected:
  ~TabMenusDelegate() = default;
};

/// A strip of tabs that come from a data source, centred on its position. They may overlap: the selected one lies on
/// top. A tab is chosen as the finger comes down, and the touch is not swallowed.
class TabMenus : public engine::ColorLayer {
 public:
  using IndexedTab = std::pair<Node*, int>;

  /// `offsetSize` is the step from one tab to the next; either part may be negative. The source is not owned.
  static TabMenus* create(TabMenusDataSource* source, Size cellSize, Size offsetSize, int tabIndex = 0,
                          int tag = kNoTag) {
    return engine::make<TabMenus>(source, cellSize, offsetSize, tabIndex, tag);
  }
  using ColorLayer::init;
  bool init(TabMenusDataSource* source, Size cellSize, Size offsetSize, int tabIndex, int tag);
  /// Makes the tabs and lays them out.
  void initWithDataSource(TabMenusDataSource* source, Size cellSize, Size offsetSize, int tabIndex);
  /// Makes them anew, keeping the selection.
  void reload();

  /// Selects the tab unless it is locked, and tells the delegate. An index without a tab is ignored.
  void onTabClicked(int index);
  void setLockTabs(std::vector<int> indexes) { lockedTabs_ = std::move(indexes); }
  void clearLockTabs() { lockedTabs_.clear(); }

  /// Appends the tabs from the topmost down.
  void sortMaxZOrder(std::vector<IndexedTab>& sorted) const;
  static void setShowStatus(Node* tab, bool selected);
  void setHittingColorAndZOrder(int selected);
  void runDelegateClicked(int index, bool locked);
  /// False when a tab was hit.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event);

  Node* getContainer() const { return container_; }
  void setContainer(Node* container) { container_ = container; }
  TabMenusDelegate* getDelegate() const { return delegate_; }
  void setDelegate(TabMenusDelegate* delegate) { delegate_ = delegate; }
  unsigned getCount() const { return count_; }
  void setCount(unsigned count) { count_ = count; }
  bool getTouchEnable() const { return touchEnable_; }
  void setTouchEnable(bool enabled) { touchEnable_ = enabled; }
  TabMenusDataSource* getDataSource() const { return dataSource_; }
  void setDataSource(TabMenusDataSource* source) { dataSource_ = source; }
  int getTabIndex() const { return tabIndex_; }
  void setTabIndex(int index) { tabIndex_ = index; }
  Size getCellSize() const { return cellSize_; }
  void setCellSize(Size size) { cellSize_ = size; }
  Size getOffsetSize() const { return offsetSize_; }
  void setOffsetSize(Size size) { offsetSize_ = size; }

 private:
  bool hasTab(int index) const { return index >= 0 && std::cmp_less(index, tabs_.size()); }

  engine::Vector<Node> tabs_;
  std::vector<int> lockedTabs_;
  Handle<Node> container_;
  TabMenusDelegate* delegate_ = nullptr;
  TabMenusDataSource* dataSource_ = nullptr;
  unsigned count_ = 0;
  bool touchEnable_ = true;
  int tabIndex_ = 0;
  Size cellSize_;
  Size offsetSize_;
};

}  // namespace velmora
