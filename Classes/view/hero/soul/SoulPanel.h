#pragma once

#include <vector>

#include "Classes/view/common/BasePanel.h"

namespace velmora {

class SoulCell;

/// The souls: sections of six stars, one page each, activated one after another with the stars won in the story.
/// Each adds an attribute to the heroes; the sixth of a section also gives an item.
class SoulPanel : public BasePanel {
 public:
  static SoulPanel* create() { return engine::make<SoulPanel>(); }

  using BasePanel::init;
  bool init() override;
  void onEnter() override;
  void onWindowResized(Size before) override;

 private:
  /// The pages take the height that the window leaves them, and shrink where it is less than theirs.
  void fitPages();
  void showAll();
  void updateHead();
  void updateProp();
  void updateActive();
  void endFunc();
  void selectPage(int page);
  void turnPage(bool forward);
  void handlerActivite();
  void handlerActiviteComplte();
  void showUpdate();
  /// The sections that the table holds, and so the pages.
  int pageCount() const;
  SoulCell* cachedPage(int section) const;

  int currentPage_ = -1;
  int workingSection_ = -1;
  std::vector<Handle<lumo::Widget>> tabs_;
  bool refreshOnScroll_ = true;
  bool busy_ = false;
};

}  // namespace velmora
