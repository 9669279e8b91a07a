/*
 * Shows the outcome of a finished game in a popup whose parts come in on timers. The static
 * showResult() stores the numbers and the callback before the panel is shown, and the labels
 * receive them only during the reveal that follows the show. The close click hides the popup and
 * then passes control back through the callback.
 */
#include "Classes/view/minigame/HotPotResultPanel.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "lumo/action/SizeTo.h"
#include "lumo/widget/IntLabel.h"

namespace velmora {

HotPotResultPanel* HotPotResultPanel::showResult(int score, int strength, CloseCallback onClose) {
  HotPotResultPanel* panel = create();
  if (!panel) return nullptr;
  panel->setScore(score);
  panel->setStrength(strength);
  panel->onClose_ = std::move(onClose);
  ViewMgr::getInstance()->showPanel(panel);
  return panel;
}

bool HotPotResultPanel::init() {
  return initPopup("hotpot/result.xml", {.modalType = ModalType::Panel, .maskOpacity = 220, .effect = Effect::None});
}

// Three independent timers start together: the block grows from 0.1 s to 0.2 s, the prize box
// fades in from 0.35 s to 0.45 s and then gets its numbers, and the close button appears at 0.5 s,
// after both.
void HotPotResultPanel::onShowComplete() {
  ViewPanel::onShowComplete();
  if (lumo::Widget* block = find("imgBlock")) {
    const Size full = block->getParentSize();
    block->runAction(act::sequence(act::delay(0.1f),
                                   act::spawn(act::fadeIn(0.05f), act::sineOut(lumo::SizeTo::create(0.1f, full)))));
  }
  if (lumo::Widget* prize = find("boxPrize")) {
    prize->runAction(act::sequence(act::delay(0.35f), act::fadeIn(0.1f), act::call([this] {
                                     if (auto* score = find<lumo::IntLabel>("labelScore")) score->setNumber(score_);
                                     if (auto* strength = find<lumo::IntLabel>("labelStrength")) {
                                       strength->setNumber(strength_);
                                     }
                                     setShown("animGlow", true);
                                   })));
  }
  if (lumo::Widget* close = find("btnClose")) close->runAction(act::sequence(act::delay(0.5f), act::show()));
}

void HotPotResultPanel::handlerButton(lumo::Widget* button, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || button->getId() != "btnClose") return;
  // hide() may drop the last reference to the panel, and onClose_ is read after it, so this handle
  // keeps the panel alive until the method returns.
  const Handle<HotPotResultPanel> keep(this);
  hide();
  if (onClose_) onClose_();
}

}  // namespace velmora
