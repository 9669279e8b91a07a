#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Node.h"

namespace velmora {

class RichPanel;

/// One step of a turn on the dice board. A step is made afresh for each change and may be deleted while its own
/// `execute` still runs: it hands over to the next step and then touches nothing of itself.
class RichState {
 public:
  virtual ~RichState() = default;
  virtual void execute(RichPanel* panel) = 0;
};

/// The turn of the dice board: holds the step under way and runs the next one at once. It hangs in the board so as
/// to go with it, and draws nothing.
class RichFSM : public engine::Node {
 public:
  static RichFSM* create(RichPanel* panel) { return engine::make<RichFSM>(panel); }
  using Node::init;
  bool init(RichPanel* panel) {
    panel_ = panel;
    return Node::init();
  }

  /// Deletes the step under way, which may be the caller, and runs the new one before returning.
  void changeState(std::unique_ptr<RichState> state);
  template <class State, class... Args>
  void change(Args... args) {
    changeState(std::make_unique<State>(args...));
  }
  const RichState* current() const { return current_.get(); }

 private:
  RichPanel* panel_ = nullptr;
  std::unique_ptr<RichState> current_;
};

// The steps of a turn.
struct RichThrowDice : RichState {
  void execute(RichPanel* panel) override;
};
struct RichPlayThrowDice : RichState {
  void execute(RichPanel* panel) override;
};
struct RichPointTalk : RichState {
  void execute(RichPanel* panel) override;
};
struct RichEventMove : RichState {
  void execute(RichPanel* panel) override;
};
/// The same as `RichEventMove`; the turn never makes one.
struct RichPlayMove : RichState {
  void execute(RichPanel* panel) override;
};
struct RichEventTalk : RichState {
  void execute(RichPanel* panel) override;
};
struct RichCheckEvent : RichState {
  void execute(RichPanel* panel) override;
};

// The events of the cell reached; those that need it keep the event's id.
struct RichEventWithId : RichState {
  explicit RichEventWithId(uint32_t eventId) : eventId(eventId) {}
  uint32_t eventId;
};
struct RichEventCoin : RichEventWithId {
  using RichEventWithId::RichEventWithId;
  void execute(RichPanel* panel) override;
};
struct RichEventScore : RichEventWithId {
  using RichEventWithId::RichEventWithId;
  void execute(RichPanel* panel) override;
};
struct RichEventDrop : RichEventWithId {
  using RichEventWithId::RichEventWithId;
  void execute(RichPanel* panel) override;
};
struct RichEventBomb : RichEventWithId {
  using RichEventWithId::RichEventWithId;
  void execute(RichPanel* panel) override;
};
struct RichEventShop : RichEventWithId {
  using RichEventWithId::RichEventWithId;
  void execute(RichPanel* panel) override;
};
struct RichEventDice : RichEventWithId {
  using RichEventWithId::RichEventWithId;
  void execute(RichPanel* panel) override;
};
struct RichEventUFO : RichState {
  void execute(RichPanel* panel) override;
};
struct RichEventThrough : RichState {
  void execute(RichPanel* panel) override;
};
struct RichEventTerminal : RichState {
  void execute(RichPanel* panel) override;
};

}  // namespace velmora
