#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/base/ViewFunc.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

class TabMenu;
class TabMenuGroup;

/// The tabs of a screen and the pages that they show. It keeps the selection, lights the selected tab, shows its page
/// and hides the others, makes each page on its first showing, and turns a touch on a tab whose feature is closed into
/// a toast of the reason. Copies share one state, so keep it as a member; without a strip every call does nothing.
///
///     tabs_ = TabHost(body_.find<TabMenuGroup>("menu"));
///     tabs_.titles(titles)
///         .page(kSkills, [this] { return makeSkillPage(); })
///         .gate(kSkills, ViewFunc::HeroSkill)
///         .onSelect([this](int tab) { redraw(tab); })
///         .select(kFirst);
class TabHost {
 public:
  using Make = std::function<engine::Node*()>;
  using Action = std::function<void(int index)>;
  static constexpr int kNone = -1;

  TabHost() = default;
  /// A strip of tab buttons ("tabmenugroup").
  explicit TabHost(TabMenuGroup* strip);
  /// A strip of picture tabs ("tabmenu"). Its own closed tabs (`TabMenu::setOpen`) go to `onClosed`.
  explicit TabHost(TabMenu* strip);
  /// Buttons of a layout, one for each tab in order; the selected one is unusable, which is its lit look, and a
  /// button with a red-dot picture shows the dot.
  TabHost(const LayoutAccess& layout, std::vector<std::string> buttonIds);

  /// For a strip of tab buttons: makes its buttons anew. The selection stays.
  TabHost& titles(const std::vector<std::string>& titles);
  /// The tab's page: `make` is called on the first selection of the tab, puts the page where it belongs and returns
  /// it, or null when it fails. While another tab is selected the page is hidden.
  TabHost& page(int index, Make make);
  /// The tab opens with the feature. Until then a selection toasts why, or does nothing when the feature keeps its
  /// reason to itself.
  TabHost& gate(int index, ViewFunc feature);
  /// Told of every selection, the first included, after the page is shown.
  TabHost& onSelect(Action action);
  /// Told of a touch on a tab that is closed, in place of the toast.
  TabHost& onClosed(Action action);

  /// Selects as a touch does, also the tab already selected. False, with nothing changed, for a closed or missing tab.
  bool select(int index) const;
  /// Lights the tab without telling anyone or showing its page, as when a screen restores what its model holds.
  void light(int index) const;
  int selected() const;
  void setRedDot(int index, bool shown) const;
  /// Null until the tab's page has been made.
  engine::Node* pageAt(int index) const;
  template <class T>
  T* pageAt(int index) const {
    return dynamic_cast<T*>(pageAt(index));
  }

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace velmora
