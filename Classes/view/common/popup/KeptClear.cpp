#include "Classes/view/common/popup/KeptClear.h"

#include <algorithm>
#include <cmath>

#include "Classes/view/common/ViewPanel.h"
#include "engine/base/Handle.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

std::vector<engine::WeakHandle<engine::Node>>& keptFigures() {
  static std::vector<engine::WeakHandle<engine::Node>> figures;
  return figures;
}

Rect figureInWindow(const engine::Node& node) {
  const Size size = node.getContentSize();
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

bool meetsAnyOf(const Rect& box, const std::vector<Rect>& others) {
  return std::ranges::any_of(others, [&box](const Rect& other) {
    return other.size.width > 0 && other.size.height > 0 && box.intersection(other).size.width > 0 &&
           box.intersection(other).size.height > 0;
  });
}

}  // namespace

void keepMessagesClearOf(engine::Node& figure) {
  auto& figures = keptFigures();
  std::erase_if(figures, [](const engine::WeakHandle<engine::Node>& kept) { return !kept; });
  if (std::ranges::none_of(figures, [&figure](const auto& kept) { return kept.get() == &figure; })) {
    figures.emplace_back(&figure);
  }
}

std::vector<Rect> figuresShown(const engine::Node& screen) {
  // Of that screen itself: one that a panel over it covers is not seen.
  const auto onScreen = [&screen](const engine::Node& figure) {
    for (const engine::Node* up = &figure; up; up = up->getParent()) {
      if (up == &screen) return true;
      if (!up->isVisible() || dynamic_cast<const ViewPanel*>(up)) return false;
    }
    return false;
  };
  std::vector<Rect> boxes;
  for (const engine::WeakHandle<engine::Node>& figure : keptFigures()) {
    if (!figure || !figure->isRunning() || !onScreen(*figure)) continue;
    if (const Rect box = figureInWindow(*figure); box.size.width > 0 && box.size.height > 0) boxes.push_back(box);
  }
  return boxes;
}

std::vector<Rect> controlsShown(const engine::Node& root) {
  std::vector<Rect> boxes;
  const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
    if (!node.isVisible()) return;
    if (dynamic_cast<const lumo::Button*>(&node) || dynamic_cast<const lumo::Label*>(&node)) {
      if (const Rect box = figureInWindow(node); box.size.width > 0 && box.size.height > 0) boxes.push_back(box);
      return;
    }
    for (const engine::Node* child : node.getChildren()) {
      if (!dynamic_cast<const ViewPanel*>(child)) visit(*child);
    }
  };
  visit(root);
  return boxes;
}

bool keepsClear(const Rect& box, const KeptClear& clear) {
  return !meetsAnyOf(box, clear.words) && !meetsAnyOf(box, clear.figures);
}

Vec2 clearPlace(Vec2 low, Size size, const Rect& window, const KeptClear& clear, float margin) {
  const auto at = [&](float y) { return Rect(low.x, y, size.width, size.height); };
  if (keepsClear(at(low.y), clear)) return low;
  // The heights worth trying: just above or below each of what it keeps clear of.
  std::vector<float> heights;
  for (const std::vector<Rect>* boxes : {&clear.words, &clear.figures, &clear.controls}) {
    for (const Rect& box : *boxes) {
      heights.push_back(box.getMaxY() + margin);
      heights.push_back(box.getMinY() - margin - size.height);
    }
  }
  std::ranges::stable_sort(heights, {}, [&low](float y) { return std::abs(y - low.y); });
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
  return low;
}

}  // namespace velmora
