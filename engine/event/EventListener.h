#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/base/Handle.h"
#include "engine/event/Event.h"

namespace engine {

/// What the three kinds of listener share. The dispatcher holds a listener for as long as it is registered.
class EventListener : public Object {
 public:
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isRegistered() const { return registration_ != 0; }
  /// The node that it was registered for, if any.
  Node* getNode() const { return node_; }

 protected:
  enum class Kind { Touch, Key, Custom };
  explicit EventListener(Kind kind) : kind_(kind) {}

 private:
  friend class EventDispatcher;

  Kind kind_;
  Node* node_ = nullptr;
  int priority_ = 0;
  /// Counts up with every registration; 0 while there is none.
  uint64_t registration_ = 0;
  bool enabled_ = true;
};

/// Hears touches one by one. The engine tests neither visibility nor bounds: that is up to `onBegan`.
class TouchListener : public EventListener {
 public:
  static TouchListener* create() { return makePooled<TouchListener>(); }
  TouchListener() : EventListener(Kind::Touch) {}

  /// Whether a touch that this listener claims is kept from the listeners behind it.
  void setSwallowTouches(bool swallow) { swallows_ = swallow; }
  bool isSwallowTouches() const { return swallows_; }

  /// True claims the touch. Only those who claimed it hear its later phases.
  std::function<bool(Touch*, Event*)> onBegan;
  std::function<void(Touch*, Event*)> onMoved;
  std::function<void(Touch*, Event*)> onEnded;
  std::function<void(Touch*, Event*)> onCancelled;

 private:
  bool swallows_ = false;
};

class KeyListener : public EventListener {
 public:
  static KeyListener* create() { return makePooled<KeyListener>(); }
  KeyListener() : EventListener(Kind::Key) {}

  std::function<void(KeyCode, Event*)> onPressed;
  std::function<void(KeyCode, Event*)> onReleased;
};

/// Hears the custom events of one name.
class CustomListener : public EventListener {
 public:
  using Callback = std::function<void(CustomEvent*)>;

  static CustomListener* create(std::string name, Callback callback) {
    return makePooled<CustomListener>(std::move(name), std::move(callback));
  }
  CustomListener(std::string name, Callback callback)
      : EventListener(Kind::Custom), name_(std::move(name)), callback_(std::move(callback)) {}

  const std::string& getName() const { return name_; }

 private:
  friend class EventDispatcher;

  std::string name_;
  Callback callback_;
};

}  // namespace engine
