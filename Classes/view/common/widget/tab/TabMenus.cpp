/*
 * Takes tab nodes from a data source, lays them out in a centred strip and selects one as a touch
 * begins. A selection swaps the looks inside the nodes and sets z-orders that fall away from the
 * selected tab, and the touch code sorts by these to find the topmost tab under the finger. The
 * data source and the delegate are plain pointers, so they must stay alive for as long as they are
 * set here.
 */
#include "Classes/view/common/widget/tab/TabMenus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Services.h"

namespace velmora {
namespace {

/// The length of a strip of tabs along one axis.
float stripLength(float cell, float step, unsigned count) {
  // Three cells of 100 with a step of 80 or -80 give 100 + 2 * 80 = 260. With a count of 0, the
  // unsigned count - 1 would wrap round.
  return count == 0 ? 0 : cell + static_cast<float>(count - 1) * std::abs(step);
}

/// Where the first tab's centre lies along that axis, so that the strip is centred on 0.
float firstTabCentre(float cell, float step, float length) { return (step < 0 ? -0.5f : 0.5f) * (cell - length); }

}  // namespace

bool TabMenus::init(TabMenusDataSource* source, Size cellSize, Size offsetSize, int tabIndex, int tag) {
  if (!source || !ColorLayer::init(Color::kTransparent)) return false;
  container_ = Node::create();
  addChild(container_);
  setTag(tag);
  initWithDataSource(source, cellSize, offsetSize, tabIndex);
  // No delegate is set at this point of a creation, so the first selection sets looks and order
  // without telling anyone.
  onTabClicked(tabIndex);

  auto* listener = engine::TouchListener::create();
  listener->onBegan = std::bind_front(&TabMenus::onTouchBegan, this);
  engine::eventDispatcher().addListener(listener, this);
  return true;
}

void TabMenus::initWithDataSource(TabMenusDataSource* source, Size cellSize, Size offsetSize, int tabIndex) {
  dataSource_ = source;
  // Without a source the count is 0, so the loop that calls the source is not entered.
  count_ = source ? source->numberOfTabs(this) : 0;
  cellSize_ = cellSize;
  offsetSize_ = offsetSize;
  tabIndex_ = tabIndex;

  const Size strip{stripLength(cellSize.width, offsetSize.width, count_),
                   stripLength(cellSize.height, offsetSize.height, count_)};
  // Three cells 100 wide with a step of 80 make a strip of 260 and have their centres at -80, 0
  // and 80. A step of -80 starts at 80 and runs the other way.
  Vec2 centre{firstTabCentre(cellSize.width, offsetSize.width, strip.width),
              firstTabCentre(cellSize.height, offsetSize.height, strip.height)};
  for (unsigned i = 0; i < count_; ++i) {
    Node* tab = source->tabAtIndex(this, static_cast<int>(i));
    if (!tab) tab = Node::create();  // keeps the later tabs at their indexes
    tab->setPosition(centre);
    tabs_.push_back(tab);
    container_->addChild(tab);
    centre = centre + Vec2(offsetSize.width, offsetSize.height);
  }
  setContentSize(strip);
  setAnchorPoint({0.5f, 0.5f});
}

void TabMenus::reload() {
  // initWithDataSource appends to the container and to the list, so both are emptied first.
  container_->removeAllChildren();
  tabs_.clear();
  initWithDataSource(dataSource_, cellSize_, offsetSize_, tabIndex_);
  // Goes round onTabClicked on purpose of the rule that a reload is not a click: the delegate
  // hears nothing and locks are not looked at.
  setHittingColorAndZOrder(tabIndex_);
}

void TabMenus::onTabClicked(int index) {
  if (!hasTab(index)) return;
  const bool locked = std::ranges::find(lockedTabs_, index) != lockedTabs_.end();
  if (!locked) {
    tabIndex_ = index;
    setHittingColorAndZOrder(index);
  }
  runDelegateClicked(index, locked);
}

void TabMenus::setHittingColorAndZOrder(int selected) {
  for (int i = 0; hasTab(i); ++i) {
    Node* tab = tabs_[static_cast<size_t>(i)];
    setShowStatus(tab, i == selected);
    // With tab 1 of four selected the orders are 0, 1, 0, -1.
    tab->setLocalZOrder(selected - std::abs(i - selected));
  }
}

void TabMenus::setShowStatus(Node* tab, bool selected) {
  // A node without exactly two children has no pair of looks to swap, as with the empty node that
  // stands in for a null tab.
  if (!tab || tab->getChildrenCount() != 2) return;
  const engine::Vector<Node> looks = tab->getChildren();
  looks[0]->setVisible(selected);
  looks[1]->setVisible(!selected);
}

void TabMenus::runDelegateClicked(int index, bool locked) {
  if (tabs_.empty() || !delegate_) return;
  if (locked) {
    delegate_->lockedTabClicked(this, index);
  } else {
    delegate_->tabClicked(this, index);
  }
}

void TabMenus::sortMaxZOrder(std::vector<IndexedTab>& sorted) const {
  // Entries already in the caller's list keep their place, and the sort covers the new ones alone.
  // Tabs of equal z-order stay in index order.
  const auto first = static_cast<std::ptrdiff_t>(sorted.size());
  for (int i = 0; hasTab(i); ++i) sorted.emplace_back(tabs_[static_cast<size_t>(i)], i);
  std::stable_sort(sorted.begin() + first, sorted.end(), [](const IndexedTab& a, const IndexedTab& b) {
    return a.first->getLocalZOrder() > b.first->getLocalZOrder();
  });
}

bool TabMenus::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!touchEnable_) return true;

  const Vec2 point = convertToNodeSpace(touch->getLocation());
  const Vec2 halfCell{cellSize_.width / 2, cellSize_.height / 2};
  std::vector<IndexedTab> sorted;
  sortMaxZOrder(sorted);
  for (const auto& [tab, index] : sorted) {
    if (!Rect(tab->getPosition() - halfCell, cellSize_).containsPoint(point)) continue;
    // The delegate may reload the tabs during this call, so the loop is left straight after it. A
    // touch on the selected tab is still a hit but tells the delegate nothing.
    if (index != tabIndex_) onTabClicked(index);
    return false;
  }
  return true;
}

}  // namespace velmora
