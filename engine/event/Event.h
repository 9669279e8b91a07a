#pragma once

#include <string>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class Node;

/// One delivery in progress.
class Event {
 public:
  /// The node whose listener is being called; null for a listener with a fixed priority.
  Node* getCurrentTarget() const { return currentTarget_; }

 private:
  friend class EventDispatcher;
  Node* currentTarget_ = nullptr;
};

/// A named notice with a borrowed pointer, which is valid during the delivery only.
class CustomEvent : public Event {
 public:
  explicit CustomEvent(std::string name, void* userData = nullptr) : name_(std::move(name)), userData_(userData) {}

  const std::string& getName() const { return name_; }
  void* getUserData() const { return userData_; }

 private:
  std::string name_;
  void* userData_;
};

/// One finger, from landing to lifting. Locations are in world points.
class Touch : public Object {
 public:
  Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}

  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

  void moveTo(Vec2 location) { previous_ = std::exchange(location_, location); }

 private:
  int id_;
  Vec2 start_;
  Vec2 previous_;
  Vec2 location_;
};

/// The keys that mean something here. Others travel as plain numbers.
enum class KeyCode { None = 0, Menu = 18 };

}  // namespace engine
