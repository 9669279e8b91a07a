/*
 * Joins a strip of tabs to the pages they show, with the selection, pages, gates and callbacks in
 * one shared state. Each constructor adapts one kind of strip by filling in the state's functions,
 * and touches end in `choose`, which checks the gate, lights the tab, swaps pages and then tells
 * the listener. Callbacks given to the strips hold the state weakly, so a strip that outlives the
 * host does nothing when touched. A host made from a null strip has no state, and its methods then
 * do nothing or return an empty answer.
 */
#include "Classes/view/common/screen/TabHost.h"

#include <map>

#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/common/widget/tab/TabMenu.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"

namespace velmora {

struct TabHost::State {
  struct Page {
    Make make;
    // Held weakly: the host does not keep a page alive, and a page that has gone is made again at
    // its next selection.
    WeakHandle<engine::Node> made;
  };

  /// Moves the selection; false for a closed tab.
  bool choose(int index) {
    if (const auto gate = gates.find(index); gate != gates.end() && !features().getViewFuncIsOpen(gate->second)) {
      // A closed handler replaces the toast; without one, the toast appears only when the feature
      // has a reason to show.
      if (closed) {
        closed(index);
      } else if (std::string reason; features().isViewFuncNeedShowWhenNotOpen(gate->second, &reason)) {
        ToastView::Toast(reason);
      }
      // Puts the light back on the earlier tab, in case the strip has already lit the refused one.
      if (selected != kNone) lightUp(selected);
      return false;
    }
    selected = index;
    lightUp(index);
    for (auto& [each, page] : pages) {
      if (each != index && page.made) page.made->setVisible(false);
    }
    if (const auto page = pages.find(index); page != pages.end()) {
      // Pages are made on first selection and afterwards only hidden and shown, so they keep their
      // state between visits.
      if (!page->second.made) page->second.made = page->second.make();
      if (page->second.made) page->second.made->setVisible(true);
    }
    // Calls a copy, so a listener that sets another through `onSelect` does not destroy the
    // function while it runs. Selecting the current tab again also gets here.
    if (const Action told = selected_) told(index);
    return true;
  }

  std::function<void(int)> lightUp = [](int) {};
  std::function<void(int, bool)> dot = [](int, bool) {};
  std::function<bool(int)> touch;  // a selection from code, for strips that must see it themselves
  std::function<void(const std::vector<std::string>&)> retitle = [](const std::vector<std::string>&) {};
  std::map<int, Page> pages;
  std::map<int, ViewFunc> gates;
  Action selected_;
  Action closed;
  int selected = kNone;
};

TabHost::TabHost(TabMenuGroup* strip) {
  if (!strip) return;
  state_ = std::make_shared<State>();
  const WeakHandle<TabMenuGroup> held = strip;
  state_->lightUp = [held](int index) {
    if (held) held->setTabOn(index);
  };
  state_->dot = [held](int index, bool shown) {
    if (held) held->setRedTips(index, shown);
  };
  state_->retitle = [held](const std::vector<std::string>& titles) {
    if (held) held->setTabTitles(titles);
  };
  strip->setCallfunc([state = std::weak_ptr(state_)](TabMenuGroup*, int index) {
    if (const auto alive = state.lock()) alive->choose(index);
  });
}

TabHost::TabHost(TabMenu* strip) {
  if (!strip) return;
  state_ = std::make_shared<State>();
  const WeakHandle<TabMenu> held = strip;
  state_->dot = [held](int index, bool shown) {
    if (held) held->setRedTips(index, shown);
  };
  // The menu lights its tab itself, and answers a selection from code as it answers a touch.
  state_->touch = [held, state = std::weak_ptr(state_)](int index) {
    if (!held) return false;
    held->onTabClicked(index);
    const auto alive = state.lock();
    // The click reports no result, so success is read from the selection it left; a host released
    // during the click counts as failure.
    return alive && alive->selected == index;
  };
  strip->setCallfuncClick([state = std::weak_ptr(state_)](int index, bool open) {
    const auto alive = state.lock();
    if (!alive) return;
    // The menu's own verdict comes first: a tab it reports as closed never reaches `choose`, so no
    // toast is raised here.
    if (open) {
      alive->choose(index);
    } else if (alive->closed) {
      alive->closed(index);
    }
  });
}

TabHost::TabHost(const LayoutAccess& layout, std::vector<std::string> buttonIds) {
  state_ = std::make_shared<State>();
  std::vector<WeakHandle<lumo::Widget>> buttons;
  for (const std::string& id : buttonIds) buttons.emplace_back(layout.find(id));
  state_->lightUp = [buttons](int index) {
    for (size_t i = 0; i < buttons.size(); ++i) {
      // The selected button is the one disabled; an index outside the list leaves them all
      // enabled.
      if (buttons[i]) buttons[i]->setEnabled(static_cast<int>(i) != index);
    }
  };
  state_->dot = [buttons](int index, bool shown) {
    if (index < 0 || static_cast<size_t>(index) >= buttons.size()) return;
    if (auto* button = dynamic_cast<HomeBtn*>(buttons[static_cast<size_t>(index)].get())) button->setTipsShow(shown);
  };
  for (size_t i = 0; i < buttons.size(); ++i) {
    bindClick(buttons[i].get(), [state = std::weak_ptr(state_), i] {
      if (const auto alive = state.lock()) alive->choose(static_cast<int>(i));
    });
  }
}

TabHost& TabHost::titles(const std::vector<std::string>& titles) {
  if (state_) state_->retitle(titles);
  return *this;
}

TabHost& TabHost::page(int index, Make make) {
  // Registering an index again replaces its entry and forgets the page already made, without
  // removing or hiding that node.
  if (state_) state_->pages[index] = State::Page{.make = std::move(make), .made = nullptr};
  return *this;
}

TabHost& TabHost::gate(int index, ViewFunc feature) {
  if (state_) state_->gates[index] = feature;
  return *this;
}

TabHost& TabHost::onSelect(Action action) {
  if (state_) state_->selected_ = std::move(action);
  return *this;
}

TabHost& TabHost::onClosed(Action action) {
  if (state_) state_->closed = std::move(action);
  return *this;
}

bool TabHost::select(int index) const {
  if (!state_ || index < 0) return false;
  return state_->touch ? state_->touch(index) : state_->choose(index);
}

// Records and lights a tab without checking its gate, switching pages or calling the listener. For
// a TabMenu only the record changes, as its `lightUp` stays empty.
void TabHost::light(int index) const {
  if (!state_) return;
  state_->selected = index;
  state_->lightUp(index);
}

int TabHost::selected() const { return state_ ? state_->selected : kNone; }

void TabHost::setRedDot(int index, bool shown) const {
  if (state_) state_->dot(index, shown);
}

engine::Node* TabHost::pageAt(int index) const {
  if (!state_) return nullptr;
  const auto page = state_->pages.find(index);
  // Null for an unregistered index, and also until the page is first selected or once its node has
  // gone.
  return page != state_->pages.end() ? page->second.made.get() : nullptr;
}

}  // namespace velmora
