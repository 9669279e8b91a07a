#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lumo/widget/BaseBox.h"

namespace velmora {

class ArtFontBtn;

/// A column or row of tab buttons, one for each title ("tabmenugroup"). The selected tab's button is disabled, which
/// is its highlighted look.
class TabMenuGroup : public lumo::BaseBox {
 public:
  enum class Direction { Horizontal = 1, Vertical = 2 };
  using Callfunc = std::function<void(TabMenuGroup*, int index)>;

  static constexpr int kNoTab = -1;

  /// A new group is vertical whatever is passed here; `setDirection` turns it.
  static TabMenuGroup* create(Direction direction = Direction::Vertical) {
    return engine::make<TabMenuGroup>(direction);
  }
  using BaseBox::init;
  bool init(Direction direction);

  /// Makes new buttons. The selected index stays.
  void setTabTitles(const std::vector<std::string>& titles);
  /// Selects without calling back.
  void setTabOn(int index) { change(tabOn_, index); }
  int getTabOn() const { return tabOn_; }
  void setButtonWidth(int width) { change(buttonWidth_, width); }
  void setDirection(Direction direction);
  void setRedTips(int index, bool show);
  /// Changes nothing: every tab of a group can be selected.
  void setOpen(int /*index*/, bool /*open*/, const std::string& /*reason*/ = {}) {}
  /// Is told of each click, after the selection has moved.
  void setCallfunc(Callfunc callback) { callfunc_ = std::move(callback); }
  /// Null for a bad index.
  ArtFontBtn* getButton(int index) const;

  void handlerBtn(lumo::Widget* sender, lumo::TouchType type);

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  ArtFontBtn* createButton(const std::string& title);
  void updateButton(ArtFontBtn& button) const;

  std::vector<engine::Handle<ArtFontBtn>> buttons_;
  int tabOn_ = kNoTab;
  int buttonWidth_ = 112;
  Direction direction_ = Direction::Vertical;
  Callfunc callfunc_;
};

}  // namespace velmora
