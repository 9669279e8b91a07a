/*
 * Keeps two separate stores: a queue of notifications and a map of red-dot counters by id. A push
 * queues its notification first and then, unless paused, plays by type, which takes the oldest
 * entry of that type out and raises an event with a copy of it. Some counter changes are announced
 * by a custom event that carries no data, so its listeners must ask for the state themselves.
 */
#include "Classes/base/NotifyMgr.h"

#include <algorithm>

#include "Classes/base/Events.h"
#include "engine/core/Services.h"
#include "role.pb.h"

namespace velmora {
namespace {

constexpr uint16_t kFirstServerId = 1000;

}  // namespace

void NotifyMgr::pushNotify(NotifyData notify) {
  const Type type = notify.type;
  if (type == Type::OpenFunc) {
    for (const engine::Value& id : notify.value.asValueVector())
      openedFuncs_.push_back(static_cast<ViewFunc>(id.asInt()));
  }

  const auto queued = std::ranges::find(queue_, type, &NotifyData::type);
  // A newer level-up takes the older one's place in the queue, so its turn does not change.
  if (type == Type::LevelUp && queued != queue_.end()) {
    *queued = std::move(notify);
  } else {
    queue_.push_back(std::move(notify));
  }
  if (!paused_ && type != Type::NewHero) playNotify(type);
}

// With nothing of that type queued, the event still goes out, with `Type::None`.
void NotifyMgr::playNotify(Type type) {
  // Removed first, so that what it opens sees the queue without it.
  const NotifyData notify = getNotify(type);
  removeNotify(type);
  didNotify(notify);
}

void NotifyMgr::playNotify() {
  if (!queue_.empty()) playNotify(queue_.front().type);
}

void NotifyMgr::didNotify(const NotifyData& notify) { events::raise(events::NotificationPlayed{notify}); }

bool NotifyMgr::hasNotify(Type type) const {
  return std::ranges::find(queue_, type, &NotifyData::type) != queue_.end();
}

NotifyMgr::NotifyData NotifyMgr::getNotify(Type type) const {
  const auto queued = std::ranges::find(queue_, type, &NotifyData::type);
  return queued == queue_.end() ? NotifyData() : *queued;
}

void NotifyMgr::removeNotify(Type type) {
  const auto queued = std::ranges::find(queue_, type, &NotifyData::type);
  if (queued != queue_.end()) queue_.erase(queued);
}

void NotifyMgr::pushNew(ViewFunc feature) {
  ++counters_[markOf(feature)];
  pushNewEvent();
}

void NotifyMgr::pushNew(uint16_t id, bool announce) {
  counters_[id] = 1;
  if (announce) pushNewEvent();
}

void NotifyMgr::removeNew(uint16_t id) {
  // Without this test, `operator[]` would create a counter, and an id from 1000 up that has one is
  // no longer raised by the server's list.
  if (!counters_.contains(id)) return;
  counters_[id] = std::max(counters_[id] - 1, 0);
  pushNewEvent();
}

void NotifyMgr::clearNew(uint16_t id) {
  if (counters_.contains(id)) counters_[id] = 0;
}

void NotifyMgr::pushNewEvent() { engine::eventDispatcher().dispatchCustomEvent(NOTIFY_NEW_KEY); }

// Feature counters are overwritten, so 3 becomes 1; no event is sent from here.
void NotifyMgr::proProtocolNotifyList(const msg::role::MessageSendNotifyList& list) {
  for (const uint32_t listed : list.notifylist()) {
    const auto id = static_cast<uint16_t>(listed);
    // An activity's dot that the player has cleared stays cleared.
    if (id < kFirstServerId || !counters_.contains(id)) counters_[id] = 1;
  }
}

bool NotifyMgr::isNewOpenfunc(ViewFunc feature) const {
  return std::ranges::find(openedFuncs_, feature) != openedFuncs_.end();
}

bool NotifyMgr::isNewOperation(int id) { return counters_[static_cast<uint16_t>(id)] == 1; }

int NotifyMgr::counterOf(uint16_t id) const {
  const auto counter = counters_.find(id);
  return counter == counters_.end() ? 0 : counter->second;
}

}  // namespace velmora
