#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/base/Handle.h"

namespace engine {

class Node;

/// A change to a node over time. Subclasses override `update`, and `start` to take their starting values.
///
/// An action can be kept and run again, on one node at a time. A composite drives its parts itself, through `start`,
/// `update` and `stop`.
class Action : public Object {
 public:
  static constexpr int kNoTag = -1;

  float getDuration() const { return duration_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  /// Null unless the action is between `start` and `stop`.
  Node* getTarget() const { return target_; }

  /// A pooled copy that has not been started.
  virtual Action* clone() const = 0;
  /// A pooled action that undoes this one; null for kinds that have none.
  virtual Action* reverse() const { return nullptr; }

  // Overrides of these two call the base.
  virtual void start(Node* target);
  virtual void stop();
  /// Shows the state at `t`: 0 at the start and exactly 1 at the end. Easings may overshoot in between.
  virtual void update(float t) = 0;

  /// Passes time and calls `update`. The first tick is the start, with `t` 0 unless the length is zero.
  virtual void step(float seconds);
  virtual bool isDone() const { return ticked_ && elapsed_ >= duration_; }

 protected:
  /// A negative duration counts as zero.
  explicit Action(float duration = 0) : duration_(std::max(0.f, duration)) {}
  /// A copy has the duration and the tag, and has not been started.
  Action(const Action& other) : Object(other), duration_(other.duration_), tag_(other.tag_) {}

  void setDuration(float duration) { duration_ = std::max(0.f, duration); }
  /// Changes with every start and stop. A composite compares it across a callback to learn that its run is over.
  uint32_t getRun() const { return run_; }

 private:
  friend class ActionRunner;

  // What a tick reads comes first.
  Node* target_ = nullptr;
  double elapsed_ = 0;
  float duration_;
  uint32_t run_ = 0;
  bool ticked_ = false;
  int tag_ = kNoTag;
  /// Its place among the running actions; 0 when it runs in no other way than as a part.
  uint64_t ticket_ = 0;
  /// The target's other running actions, started before and after it.
  Action* previousOfTarget_ = nullptr;
  Action* nextOfTarget_ = nullptr;
};

}  // namespace engine
