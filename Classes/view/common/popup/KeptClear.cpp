/*
 * Finds a height for a passing message where it covers neither a guide's words nor the registered
 * figures. `clearPlaceNow` collects both through `keptClearNow` and returns at once if the wanted
 * place is free. Otherwise it also gathers the buttons and labels of the screen beneath, and
 * `clearPlace` picks the nearest height that fits. All boxes are in window coordinates, and the
 * registered figures are the only state kept between calls.
 */
#include "Classes/view/common/popup/KeptClear.h"

#include <algorithm>
#include <cmath>

#include "Classes/view/common/NewbieOverlay.h"
#include "Classes/view/common/ViewPanel.h"
#include "engine/base/Handle.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

// Weak handles, so being listed does not keep a figure alive; those that died read as null.
std::vector<engine::WeakHandle<engine::Node>>& keptFigures() {
  static std::vector<engine::WeakHandle<engine::Node>> figures;
  return figures;
}

}  // namespace

Rect boundsInWindow(const engine::Node& node) {
  const Size size = node.getContentSize();
  // All four corners are needed because a turned node may have any of them lowest: a node of 100
  // by 20 turned by 90 degrees covers 20 by 100.
  const Vec2 corners[] = {node.convertToWorldSpace({}), node.convertToWorldSpace({size.width, 0}),
                          node.convertToWorldSpace({0, size.height}),
                          node.convertToWorldSpace({size.width, size.height})};
  Vec2 low = corners[0];
  Vec2 high = corners[0];
  for (const Vec2& corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  return {low, Size{high.x - low.x, high.y - low.y}};
}

namespace {

// Only an overlap with both width and height counts, so boxes that merely share an edge do not
// meet, and an empty box meets nothing.
bool meetsAnyOf(const Rect& box, const std::vector<Rect>& others) {
  return std::ranges::any_of(others, [&box](const Rect& other) {
    return other.size.width > 0 && other.size.height > 0 && box.intersection(other).size.width > 0 &&
           box.intersection(other).size.height > 0;
  });
}

}  // namespace

void keepMessagesClearOf(engine::Node& figure) {
  auto& figures = keptFigures();
  // Dead figures are dropped at each registration, which keeps the list from growing as screens
  // come and go. A figure given twice is listed once.
  std::erase_if(figures, [](const engine::WeakHandle<engine::Node>& kept) { return !kept; });
  if (std::ranges::none_of(figures, [&figure](const auto& kept) { return kept.get() == &figure; })) {
    figures.emplace_back(&figure);
  }
}

std::vector<Rect> figuresShown() {
  const engine::Node* scene = engine::director().getRunningScene();
  if (!scene) return {};
  // The screens beneath the guides, from the bottom up; the scene is the lowest. One that is closing is gone.
  std::vector<const engine::Node*> screens{scene};
  for (const ViewPanel* panel : ViewPanel::getPanels()) {
    // The comparison relies on the order of the `ModalType` values: guides and whatever ranks
    // above them are not counted as screens.
    if (panel->getModalType() < ViewPanel::ModalType::Guide && panel->isVisible() && !panel->isHiding())
      screens.push_back(panel);
  }
  // What a panel as large as the window draws over lies beneath its backdrop, and what lies wholly within a popup is
  // hidden by it: the rest shows around the popups and through their dim.
  const Size window = engine::director().getWinSize();
  const auto hides = [&window](const engine::Node& screen, const Rect& figure) {
    const Size size = screen.getContentSize();
    // The slack of 1 lets a panel count as full size when it falls short by a rounding error, such
    // as 1279.5 in a window 1280 wide.
    if (size.width >= window.width - 1 && size.height >= window.height - 1) return true;
    const Rect popup = boundsInWindow(screen);
    // Two opposite corners suffice, since both boxes are upright rectangles. A figure that sticks
    // out of the popup on one side still counts.
    return popup.containsPoint(figure.origin) && popup.containsPoint({figure.getMaxX(), figure.getMaxY()});
  };
  // The screen that the figure is drawn on: the nearest panel or the scene above it, none when it is hidden.
  const auto screenOf = [](const engine::Node& figure) -> const engine::Node* {
    for (const engine::Node* up = &figure; up; up = up->getParent()) {
      // One invisible ancestor hides the figure, so the walk stops there with null.
      if (!up->isVisible()) return nullptr;
      if (dynamic_cast<const ViewPanel*>(up) || !up->getParent()) return up;
    }
    return nullptr;
  };
  std::vector<Rect> boxes;
  for (const engine::WeakHandle<engine::Node>& figure : keptFigures()) {
    if (!figure || !figure->isRunning()) continue;
    const engine::Node* screen = screenOf(*figure);
    // A null screen is never in the list, so a hidden figure ends up at `end` and is skipped
    // below, like one on a closing panel or a guide.
    const auto at = std::ranges::find(screens, screen);
    const Rect box = boundsInWindow(*figure);
    if (at == screens.end() || box.size.width <= 0 || box.size.height <= 0) continue;
    // Only the screens after the figure's own can cover it, which is why the list has to run from
    // the bottom up.
    if (std::any_of(std::next(at), screens.end(), [&](const engine::Node* over) { return hides(*over, box); }))
      continue;
    boxes.push_back(box);
  }
  return boxes;
}

const engine::Node* screenBeneathMessages() {
  const engine::Node* screen = engine::director().getRunningScene();
  for (const ViewPanel* panel : ViewPanel::getPanels()) {
    // No early exit: the last panel that matches is the topmost.
    if (panel->getModalType() < ViewPanel::ModalType::Guide && panel->isVisible() && !panel->isHiding()) screen = panel;
  }
  return screen;
}

std::vector<Rect> controlsShown(const engine::Node& root) {
  std::vector<Rect> boxes;
  const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
    if (!node.isVisible()) return;
    if (dynamic_cast<const lumo::Button*>(&node) || dynamic_cast<const lumo::Label*>(&node)) {
      if (const Rect box = boundsInWindow(node); box.size.width > 0 && box.size.height > 0) boxes.push_back(box);
      // A button or label counts as one box, so its children are not visited.
      return;
    }
    for (const engine::Node* child : node.getChildren()) {
      // Nested panels are left out, as they are screens of their own. The root is not tested, so
      // it may itself be a panel.
      if (!dynamic_cast<const ViewPanel*>(child)) visit(*child);
    }
  };
  visit(root);
  return boxes;
}

KeptClear keptClearNow() {
  KeptClear clear;
  for (const ViewPanel* panel : ViewPanel::getPanels()) {
    const auto* guide = dynamic_cast<const NewbieOverlay*>(panel);
    // A panel that is no guide yields an empty rect, whose zero width keeps it out of the words.
    if (const Rect shown = guide ? guide->wordsShown() : Rect(); shown.size.width > 0) clear.words.push_back(shown);
  }
  clear.figures = figuresShown();
  return clear;
}

bool keepsClear(const Rect& box, const KeptClear& clear) {
  // The controls are not looked at: covering a button or text alone does not make a message move.
  return !meetsAnyOf(box, clear.words) && !meetsAnyOf(box, clear.figures);
}

Vec2 clearPlace(Vec2 low, Size size, const Rect& window, const KeptClear& clear, float margin) {
  const auto at = [&](float y) { return Rect(low.x, y, size.width, size.height); };
  if (keepsClear(at(low.y), clear)) return low;
  // The heights worth trying: just above or below each of what it keeps clear of.
  std::vector<float> heights;
  for (const std::vector<Rect>* boxes : {&clear.words, &clear.figures, &clear.controls}) {
    for (const Rect& box : *boxes) {
      // For a message 40 high at y 100, a margin of 10 and a figure from 90 to 150, the candidates
      // are 160 and 40.
      heights.push_back(box.getMaxY() + margin);
      heights.push_back(box.getMinY() - margin - size.height);
    }
  }
  // Nearest first. The sort is stable, so on a tie, as with 160 and 40 seen from 100, the place
  // above wins because it was pushed first.
  std::ranges::stable_sort(heights, {}, [&low](float y) { return std::abs(y - low.y); });
  // The whole height has to fit; the horizontal position is not checked, as it does not change.
  const auto inside = [&](float y) { return y >= window.getMinY() && y + size.height <= window.getMaxY(); };
  const std::vector<const std::vector<Rect>*> kinds{&clear.words, &clear.figures, &clear.controls};
  // All three kinds, then the words and the figures, then the words.
  for (size_t kept = kinds.size(); kept > 0; --kept) {
    for (const float y : heights) {
      if (inside(y) && std::none_of(kinds.begin(), kinds.begin() + static_cast<std::ptrdiff_t>(kept),
                                    [&](const std::vector<Rect>* boxes) { return meetsAnyOf(at(y), *boxes); })) {
        return {low.x, y};
      }
    }
  }
  // No height fits even for the words alone, so the message stays where it was wanted.
  return low;
}

Vec2 clearPlaceNow(Vec2 low, Size size, float margin) {
  KeptClear clear = keptClearNow();
  const Rect window = engine::director().getVisibleRect();
  if (keepsClear({low, size}, clear)) return low;
  // Gathered only now because it walks the screen's whole node tree, which a message that need not
  // move is spared, even when asked at every frame.
  if (const engine::Node* screen = screenBeneathMessages()) clear.controls = controlsShown(*screen);
  return clearPlace(low, size, window, clear, margin);
}

}  // namespace velmora
