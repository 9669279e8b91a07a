#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/app/EngineTypes.h"
#include "lumo/widget/Widget.h"

namespace velmora {

/// A strip of picture tabs, each a fixed step from the one before, so they may overlap ("tabmenu"). The selected tab
/// lies on top. Titles, pictures and sizes come from the layout alone (docs/lxml.md). Bad indexes are ignored.
class TabMenu : public lumo::Widget {
 public:
  /// Is told of each selection, and with `open` false of each attempt on a closed tab.
  using ClickCallfunc = std::function<void(int index, bool open)>;

  static TabMenu* create() { return engine::make<TabMenu>(); }
  bool init() override;

  /// Acts as a touch on the tab does, but also for the selected one. A menu without open flags ignores it.
  void onTabClicked(int index);
  int getTabOn() const { return tabOn_; }
  /// A closed tab can be touched but not selected.
  void setOpen(int index, bool open) { setFlag(open_, index, open); }
  void setRedTips(int index, bool show);
  void setCallfuncClick(ClickCallfunc callback) { clickCallfunc_ = std::move(callback); }
  /// The node in the middle of a tab, or null.
  Node* getTab(int index) const { return hasTab(index) ? tabs_[index].root : nullptr; }

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
  void drawRenderer(bool resize) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  /// It claims only touches on a tab.
  bool takesTouch(const engine::Touch&) const override { return true; }
  void onTouchMoved(engine::Touch*, engine::Event*) override {}
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onEnter() override;

 private:
  static constexpr int kNoTab = -1;

  struct Tab {
    Node* root;
    Node* selectedLook;
    Node* unselectedLook;
    Node* redTips;
  };

  void createMenus();
  Tab createTab(int index);
  Node* createLook(int index, bool selected) const;
  std::string pictureOf(const std::vector<std::string>& pictures, int index) const;
  void setHittingColorAndZOrder(int selected);
  void runCallfuncClicked(int index, bool open);
  int tabUnder(const engine::Touch& touch) const;
  bool hasTab(int index) const { return index >= 0 && index < std::ssize(tabs_); }
  void setFlag(std::vector<int>& flags, int index, bool value) const;

  std::vector<std::string> titles_;
  std::vector<int> open_;
  std::vector<int> redTips_;
  Size cellSize_;
  Size offsetSize_;
  std::vector<std::string> upPictures_;
  std::vector<std::string> downPictures_;
  std::vector<std::string> labelColors_;
  std::vector<std::string> menuColors_;
  int tabOn_ = 0;
  int pressedTab_ = kNoTab;
  ClickCallfunc clickCallfunc_;
  std::vector<Tab> tabs_;
};

}  // namespace velmora
