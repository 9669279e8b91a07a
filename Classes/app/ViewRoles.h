#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Value;
}

namespace velmora {

// What the application core asks of particular screens, so that it need not know their classes.

/// A scene in which the player's character can walk to an NPC: the home scene.
class NpcWalker {
 public:
  using Arrival = std::function<void(uint32_t npcId, const engine::Value& argument)>;

  virtual void gotoNPC(uint32_t npcId, const engine::Value& argument, Arrival onArrival) = 0;

 protected:
  ~NpcWalker() = default;
};

/// A panel that is told to fetch its contents after it has been opened: the coin exchange.
class LoadablePanel {
 public:
  virtual void load() = 0;

 protected:
  ~LoadablePanel() = default;
};

/// A list of heroes that can be shown from the player's own, for a deed that needs one of them: the heroes' list.
class OwnHeroesList {
 public:
  virtual void showOwnHeroes() = 0;

 protected:
  ~OwnHeroesList() = default;
};

}  // namespace velmora
