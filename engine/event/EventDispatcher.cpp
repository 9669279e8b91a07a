/*
 * Keeps touch, key and named custom listeners in separate lists and delivers events to them,
 * either in priority order or, for touches, front to back through the running scene. A touch
 * begins by asking the sorted touch listeners who claims it; its later phases go to those
 * claimants alone, held in a gesture filed under the finger's id. Registration, the index by node
 * and the claimants change together in `removeListener`, so listeners may come and go while a
 * delivery is running. Each delivery passes through `deliver`, which decides who can hear at that
 * moment.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

/// Calls `visit` with every node of a subtree, hidden ones too, in the order of the tree's drawing.
template <class Visitor>
void walkBackToFront(Node& node, Visitor& visit) {
  // The node comes just before its first child with a local z of 0 or more: children at -1, 0 and
  // 2 give child -1, the node, child 0, child 2. With negative children alone, or none, it comes
  // last.
  bool visited = false;
  node.forEachChild([&](Node* child) {
    if (child->getLocalZOrder() >= 0 && !std::exchange(visited, true)) visit(node);
    walkBackToFront(*child, visit);
  });
  if (!visited) visit(node);
}

}  // namespace

// Registration

void EventDispatcher::addListener(EventListener* listener, Node* node) {
  if (node) add(listener, node, 0);
}

void EventDispatcher::addListener(EventListener* listener, int priority) { add(listener, nullptr, priority); }

CustomListener* EventDispatcher::addCustomListener(std::string name, CustomListener::Callback callback, int priority) {
  CustomListener* listener = CustomListener::create(std::move(name), std::move(callback));
  addListener(listener, priority);
  return listener;
}

CustomListener* EventDispatcher::addCustomListener(std::string name, Node* node, CustomListener::Callback callback) {
  CustomListener* listener = CustomListener::create(std::move(name), std::move(callback));
  addListener(listener, node);
  return listener;
}

void EventDispatcher::add(EventListener* listener, Node* node, int priority) {
  if (!listener) return;
  // Adding a listener again moves it, and the removal below may drop the last other reference to
  // it.
  const Handle<EventListener> kept = listener;
  removeListener(listener);

  listener->node_ = node;
  listener->priority_ = priority;
  // Numbers start at 1, which leaves 0 to mean unregistered.
  listener->registration_ = ++registrations_;
  if (node) {
    byNode_.emplace(node, listener);
    ++node->listenerCount_;
  }
  // Priority alone decides the place here. Where touch listeners stand in the tree is worked out
  // by `sortTouchListeners` when a touch begins.
  listenersLike(*listener).addSorted(kept, [](const EventListener* first, const EventListener* second) {
    return first->priority_ < second->priority_;
  });
}

void EventDispatcher::removeListener(EventListener* listener) {
  if (!listener || !listener->isRegistered()) return;
  const Handle<EventListener> kept = listener;
  // Cleared before anything else, so that a delivery already under way passes over the listener.
  // That also covers a gesture which `takeGesture` has taken out of `gestures_`, as the loop below
  // no longer reaches its claimants.
  listener->registration_ = 0;
  if (Node* node = std::exchange(listener->node_, nullptr)) {
    const auto [first, last] = byNode_.equal_range(node);
    byNode_.erase(std::find_if(first, last, [&](const auto& pair) { return pair.second == listener; }));
    --node->listenerCount_;
  }
  for (const auto& [id, gesture] : gestures_) gesture->claimants.remove(listener);
  listenersLike(*listener).remove(listener);
}

void EventDispatcher::removeCustomListeners(std::string_view name) {
  const auto found = customListeners_.find(name);
  if (found != customListeners_.end()) removeAll(found->second);
}

void EventDispatcher::removeListenersOf(const Node* node) {
  // Looked up afresh each round, because `removeListener` erases the entry that the iterator
  // points to.
  for (auto found = byNode_.find(node); found != byNode_.end(); found = byNode_.find(node)) {
    removeListener(found->second);
  }
}

void EventDispatcher::clear() {
  removeAll(touchListeners_);
  removeAll(keyListeners_);
  // The lists are emptied but stay in the map, since a dispatch further up the stack may be
  // walking one.
  for (auto& [name, listeners] : customListeners_) removeAll(listeners);
  gestures_.clear();
  lastRelease_.reset();
}

void EventDispatcher::removeAll(Listeners& listeners) {
  listeners.forEach([this](EventListener* listener) { removeListener(listener); });
}

EventDispatcher::Listeners& EventDispatcher::listenersLike(const EventListener& listener) {
  if (listener.kind_ == EventListener::Kind::Touch) return touchListeners_;
  if (listener.kind_ == EventListener::Kind::Key) return keyListeners_;
  // A name's first listener creates its list here; a removal finds that same list through the
  // listener's name.
  return customListeners_[static_cast<const CustomListener&>(listener).getName()];
}

// Delivery

/// Calls those who can hear now, keeping each one's node alive meanwhile, until `call` returns false.
template <class Kind, class Call>
void EventDispatcher::deliver(Listeners& listeners, Event& event, Call call) {
  listeners.forEach([&](EventListener* listener) {
    const Handle<Node> node = listener->node_;
    if (!listener->isRegistered() || !listener->isEnabled() || (node && node->isPaused())) return true;
    event.currentTarget_ = node;
    return call(static_cast<Kind&>(*listener));
  });
}

void EventDispatcher::dispatchCustomEvent(std::string_view name, void* userData) {
  const auto found = customListeners_.find(name);
  if (found == customListeners_.end()) return;
  CustomEvent event(found->first, userData);
  deliver<CustomListener>(found->second, event, [&](CustomListener& listener) {
    if (listener.callback_) listener.callback_(&event);
    return true;
  });
}

// Touch and key callbacks are public fields that a callback may overwrite, so a copy is what runs.

void EventDispatcher::touchBegan(Vec2 location, int id) {
  touchCancelled(id);  // a finger whose lifting was never reported
  const auto gesture = makeHandle<Gesture>();
  gesture->touch = makeHandle<Touch>(id, location);
  gestures_[id] = gesture;

  // The tree and its z orders may have changed since the last touch. Moves and releases need no
  // sorting, as they follow the claimants.
  sortTouchListeners();
  Event event;
  deliver<TouchListener>(touchListeners_, event, [&](TouchListener& listener) {
    const auto onBegan = listener.onBegan;
    // Returning true claims the touch, and a claimant that swallows ends the search. If A claims
    // without swallowing and B behind it claims and swallows, both get the later phases and C
    // behind them is never asked.
    if (!onBegan || !onBegan(gesture->touch, &event)) return true;
    gesture->claimants.add(&listener);
    return !listener.isSwallowTouches();
  });
}

void EventDispatcher::touchMoved(Vec2 location, int id) {
  const auto found = gestures_.find(id);
  if (found == gestures_.end()) return;
  // Held because a callback may end or cancel this very touch and so drop it from the map.
  const Handle<Gesture> gesture = found->second;
  gesture->touch->moveTo(location);
  continueGesture(*gesture, &TouchListener::onMoved);
}

void EventDispatcher::touchEnded(Vec2 location, int id) {
  // Taken out before the callbacks run, so within `onEnded` the finger no longer has claimants,
  // and a new touch with the same id starts cleanly.
  const Handle<Gesture> gesture = takeGesture(id);
  if (!gesture) return;
  gesture->touch->moveTo(location);
  lastRelease_ = Release{location, Clock::steadyNow(), {}};
  // Noted before the callbacks, which may remove listeners and thereby clear their nodes.
  for (const Handle<EventListener>& listener : gesture->claimants.snapshot()) {
    if (listener->node_) lastRelease_->takers.emplace_back(listener->node_);
  }
  continueGesture(*gesture, &TouchListener::onEnded);
}

void EventDispatcher::touchCancelled(int id) {
  if (const Handle<Gesture> gesture = takeGesture(id)) continueGesture(*gesture, &TouchListener::onCancelled);
}

Handle<EventDispatcher::Gesture> EventDispatcher::takeGesture(int id) {
  const auto taken = gestures_.extract(id);
  return taken ? taken.mapped() : nullptr;
}

void EventDispatcher::continueGesture(Gesture& gesture, TouchCallback phase) {
  Event event;
  // Swallowing plays no part after the beginning: the walk goes on through all claimants. One that
  // is disabled, or whose node is paused, misses this phase.
  deliver<TouchListener>(gesture.claimants, event, [&](TouchListener& listener) {
    if (const auto callback = listener.*phase) callback(gesture.touch, &event);
    return true;
  });
}

std::vector<TouchListener*> EventDispatcher::touchListenersInOrder() {
  sortTouchListeners();
  std::vector<TouchListener*> heard;
  Event event;
  deliver<TouchListener>(touchListeners_, event, [&](TouchListener& listener) {
    heard.push_back(&listener);
    return true;
  });
  return heard;
}

std::vector<TouchListener*> EventDispatcher::claimantsOf(int id) const {
  std::vector<TouchListener*> claimants;
  const auto found = gestures_.find(id);
  if (found == gestures_.end()) return claimants;
  for (const Handle<EventListener>& listener : found->second->claimants.snapshot()) {
    if (listener->isRegistered()) claimants.push_back(static_cast<TouchListener*>(listener.get()));
  }
  return claimants;
}

std::vector<TouchListener*> EventDispatcher::claimantsOf(const Touch& touch) const {
  const auto found = gestures_.find(touch.getId());
  // Ids are reused, so a `Touch` kept from an earlier gesture must not be answered with the
  // claimants of the finger that now has its id.
  if (found == gestures_.end() || found->second->touch.get() != &touch) return {};
  return claimantsOf(touch.getId());
}

void EventDispatcher::sortTouchListeners() {
  std::unordered_map<const Node*, int> drawOrder;
  // Nodes with listeners are numbered from 1 as they are drawn, so a higher number lies further in
  // front.
  auto number = [&, next = 0](const Node& node) mutable {
    if (node.listenerCount_ > 0) drawOrder[&node] = ++next;
  };
  if (Scene* scene = Director::getInstance().getRunningScene()) walkBackToFront(*scene, number);

  // Compared in turn: lower priority, higher global z, later drawing, earlier registration. Node
  // listeners have priority 0, so fixed priorities below 0 hear before them and those above 0
  // after. A parent numbered 1 and its child numbered 2 give -1 and -2, which puts the child
  // first. A node outside the running scene gets 0 and follows those inside it at the same global
  // z.
  const auto rank = [&](const EventListener* listener) {
    const Node* node = listener->node_;
    return std::tuple(listener->priority_, node ? -node->getGlobalZOrder() : 0.f, -drawOrder[node],
                      listener->registration_);
  };
  touchListeners_.sort(
      [&](const EventListener* first, const EventListener* second) { return rank(first) < rank(second); });
}

void EventDispatcher::keyPressed(KeyCode key) { dispatchKey(key, &KeyListener::onPressed); }

void EventDispatcher::keyReleased(KeyCode key) { dispatchKey(key, &KeyListener::onReleased); }

void EventDispatcher::dispatchKey(KeyCode key, KeyCallback phase) {
  Event event;
  deliver<KeyListener>(keyListeners_, event, [&](KeyListener& listener) {
    if (const auto callback = listener.*phase) callback(key, &event);
    return true;
  });
}

}  // namespace engine
