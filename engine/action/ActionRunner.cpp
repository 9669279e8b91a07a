#include "engine/action/ActionRunner.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionRunner::run(Action& action, Node& target) {
  const Handle<Action> kept = &action;
  if (action.getTarget()) stop(action);
  running_.add({kept, &target});
  ++target.actionCount_;
  action.start(&target);
}

void ActionRunner::stop(Action& action) {
  const Handle<Action> kept = &action;
  if (!running_.remove(&action)) return;
  --action.getTarget()->actionCount_;
  action.stop();
}

void ActionRunner::stopAll(const Node& target) {
  while (const Running* found = running_.find([&](const Running& running) { return running.target == &target; })) {
    stop(*found->action);
  }
}

Action* ActionRunner::findByTag(const Node& target, int tag) const {
  const Running* found =
      running_.find([&](const Running& running) { return running.target == &target && running.action->tag_ == tag; });
  return found ? found->action.get() : nullptr;
}

void ActionRunner::update(float seconds) {
  running_.forEach([&](const Running& running) {
    if (running.target->isPaused()) return;
    const Handle<Node> kept = running.target;
    Action& action = *running.action;
    const uint32_t run = action.run_;
    action.step(seconds);
    if (action.run_ == run && action.isDone()) stop(action);
  });
}

void ActionRunner::clear() {
  while (!running_.empty()) stop(*running_[0].action);
}

}  // namespace engine
