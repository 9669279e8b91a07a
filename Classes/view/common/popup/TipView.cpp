/*
 * Stacks short lines that fade out one by one, in a shared view that hides when the last is gone.
 */
#include "Classes/view/common/popup/TipView.h"

#include "Classes/base/Actions.h"
#include "Classes/view/common/popup/SharedPopup.h"

namespace velmora {

void TipView::tip(Node* line, float) {
  // A null line returns before the shared view is created.
  TipView* view = line ? SharedPopup<TipView>::get() : nullptr;
  if (!view) return;
  view->setContent(line);
  view->show();
  view->playEffect();
}

bool TipView::init() { return ViewPanel::init(kMessageOptions); }

void TipView::setContent(Node* line) {
  constexpr size_t kMaxLines = 5;
  // Holds the line while `dropLine` releases it from the view and the list, which may be its last
  // owners.
  const Handle<Node> alive = line;
  dropLine(line);  // a line that is given again starts afresh
  // The oldest line is at the front, so a sixth pushes it out.
  if (lines_.size() >= kMaxLines) dropLine(lines_.front());

  lines_.push_back(line);
  setAnchorPoint({0.5f, 0});
  line->setAnchorPoint({0.5f, 0.5f});
  addChild(line);
}

void TipView::playEffect() {
  constexpr float kPitch = 30;
  // The oldest line stands on top: two lines get y 45 and 15.
  float y = static_cast<float>(lines_.size()) * kPitch - kPitch / 2;
  for (const Handle<Node>& line : lines_) {
    line->setPosition(0, y);
    y -= kPitch;
    line->runAction(
        act::sequence(act::delay(1), act::fadeOut(2), act::call([this](Node* faded) { labelCallback(faded); })));
  }
}

void TipView::labelCallback(Node* line) {
  dropLine(line);
  if (lines_.empty()) hide();
}

void TipView::dropLine(Node* line) {
  removeChild(line);
  std::erase_if(lines_, [line](const Handle<Node>& listed) { return listed.get() == line; });
}

}  // namespace velmora
