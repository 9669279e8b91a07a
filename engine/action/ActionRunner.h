#pragma once

#include "engine/action/Action.h"
#include "engine/base/SafeList.h"

namespace engine {

/// Ticks the running actions of all nodes in the order they were started. Used through `Node::runAction` and its kin.
///
/// A node holds its own running actions in a chain, oldest first, so that what concerns one node never looks at the
/// others'.
class ActionRunner {
 public:
  /// An action that is already running starts over.
  void run(Action& action, Node& target);
  void stop(Action& action);
  void stopAll(const Node& target);
  Action* findByTag(const Node& target, int tag) const;

  void update(float seconds);
  void clear();

 private:
  struct Running {
    Handle<Action> action;
    /// Not retained: a node stops its actions when it is destroyed.
    Node* target = nullptr;
    /// So that a walk over the running actions is given each action and copies no handle.
    Action* get() const { return action.get(); }
    void lookAhead() const {
      __builtin_prefetch(action.get());
      __builtin_prefetch(target);
    }
  };

  SafeList<Running> running_;
};

}  // namespace engine
