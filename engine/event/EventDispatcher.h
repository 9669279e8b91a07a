#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/SafeList.h"
#include "engine/event/EventListener.h"

namespace engine {

/// Delivers touches, keys and custom events, synchronously.
///
/// Listeners are called by priority, lowest first, then in order of registration. Those of nodes have priority 0, and
/// for touches they are ordered among themselves from the front of the picture to its back.
class EventDispatcher {
 public:
  /// The listener hears only while the node is running and not paused, and goes when the node is destroyed.
  void addListener(EventListener* listener, Node* node);
  /// The listener stays until it is removed.
  void addListener(EventListener* listener, int priority);
  /// Shorthands that make the listener too, and return it for removal.
  CustomListener* addCustomListener(std::string name, CustomListener::Callback callback, int priority = 1);
  CustomListener* addCustomListener(std::string name, Node* node, CustomListener::Callback callback);

  /// Null and unregistered listeners are ignored.
  void removeListener(EventListener* listener);
  void removeCustomListeners(std::string_view name);
  /// Spares the listeners of the node's children.
  void removeListenersOf(const Node* node);
  /// Also forgets the touches in progress.
  void clear();

  void dispatchCustomEvent(std::string_view name, void* userData = nullptr);

  /// The touch listeners that would hear a touch that began now, in the order in which they would hear it.
  std::vector<TouchListener*> touchListenersInOrder();
  /// Those that took the finger's touch in progress, in the order in which they took it; none when it is up.
  std::vector<TouchListener*> claimantsOf(int id = 0) const;
  /// The same for the touch itself: none when it is not the finger's touch in progress.
  std::vector<TouchListener*> claimantsOf(const Touch& touch) const;
  /// Where and when a finger was last lifted, and the nodes of the listeners that had taken that touch; already set
  /// while the lifting is delivered.
  struct Release {
    Vec2 location;
    Clock::SteadyTime at;
    std::vector<WeakHandle<Node>> takers;
  };
  const std::optional<Release>& getLastRelease() const { return lastRelease_; }

  // Input from the platform. Locations are in world points, and `id` tells fingers apart.
  void touchBegan(Vec2 location, int id = 0);
  void touchMoved(Vec2 location, int id = 0);
  void touchEnded(Vec2 location, int id = 0);
  void touchCancelled(int id = 0);
  void keyPressed(KeyCode key);
  void keyReleased(KeyCode key);

 private:
  using Listeners = SafeList<Handle<EventListener>>;
  using TouchCallback = std::function<void(Touch*, Event*)> TouchListener::*;
  using KeyCallback = std::function<void(KeyCode, Event*)> KeyListener::*;

  /// A touch in progress, and who claimed it.
  struct Gesture : Object {
    Handle<Touch> touch;
    Listeners claimants;
  };

  void add(EventListener* listener, Node* node, int priority);
  Listeners& listenersLike(const EventListener& listener);
  void removeAll(Listeners& listeners);
  void sortTouchListeners();
  void continueGesture(Gesture& gesture, TouchCallback phase);
  Handle<Gesture> takeGesture(int id);
  void dispatchKey(KeyCode key, KeyCallback phase);
  template <class Kind, class Call>
  static void deliver(Listeners& listeners, Event& event, Call call);

  Listeners touchListeners_;
  Listeners keyListeners_;
  std::map<std::string, Listeners, std::less<>> customListeners_;
  std::multimap<const Node*, EventListener*> byNode_;
  std::map<int, Handle<Gesture>> gestures_;
  uint64_t registrations_ = 0;
  std::optional<Release> lastRelease_;
};

}  // namespace engine
