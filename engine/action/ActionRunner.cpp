#include "engine/action/ActionRunner.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionRunner::run(Action& action, Node& target) {
  const Handle<Action> kept = &action;
  if (action.getTarget()) stop(action);
  action.ticket_ = running_.add({kept, &target});
  // Last in the node's chain.
  action.previousOfTarget_ = target.lastAction_;
  action.nextOfTarget_ = nullptr;
  (target.lastAction_ ? target.lastAction_->nextOfTarget_ : target.firstAction_) = &action;
  target.lastAction_ = &action;
  ++target.actionCount_;
  action.start(&target);
}

void ActionRunner::stop(Action& action) {
  const Handle<Action> kept = &action;
  // A part of a composite is started by its whole, not here.
  if (action.ticket_ == 0) return;
  running_.removeByTicket(std::exchange(action.ticket_, 0));
  Node& target = *action.getTarget();
  (action.previousOfTarget_ ? action.previousOfTarget_->nextOfTarget_ : target.firstAction_) = action.nextOfTarget_;
  (action.nextOfTarget_ ? action.nextOfTarget_->previousOfTarget_ : target.lastAction_) = action.previousOfTarget_;
  action.previousOfTarget_ = action.nextOfTarget_ = nullptr;
  --target.actionCount_;
  action.stop();
}

void ActionRunner::stopAll(const Node& target) {
  while (Action* action = target.firstAction_) stop(*action);
}

Action* ActionRunner::findByTag(const Node& target, int tag) const {
  for (Action* action = target.firstAction_; action; action = action->nextOfTarget_) {
    if (action->tag_ == tag) return action;
  }
  return nullptr;
}

void ActionRunner::update(float seconds) {
  // The walk keeps the action alive while it steps, and the target is kept here, as a step may stop the one and
  // remove the other. A running action's target is the one that it was run on.
  running_.forEach([&](Action* action) {
    Node* target = action->getTarget();
    if (!target || target->isPaused()) return;
    const Handle<Node> kept = target;
    const uint32_t run = action->run_;
    action->step(seconds);
    if (action->run_ == run && action->isDone()) stop(*action);
  });
}

void ActionRunner::clear() {
  while (!running_.empty()) running_.forEach([this](const Running& running) { stop(*running.action); });
}

}  // namespace engine
