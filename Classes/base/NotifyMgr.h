#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Classes/base/ViewFunc.h"
#include "Classes/base/util/Singleton.h"
#include "engine/base/Value.h"

namespace msg::role {
class MessageSendNotifyList;
}

namespace velmora {

class ActivityCfg;

/// The hints that the player is given: a queue of pop-up notifications, and the red dots on buttons.
class NotifyMgr : public Singleton<NotifyMgr> {
 public:
  // Custom events, without user data, on which screens refresh their red dots.
  static constexpr const char* NOTIFY_NEW_KEY = "NotifyNewKey";
  static constexpr const char* NOTIFY_UPDATE_FRIEND_RED_TIPS = "NotifyUpdateFriendRedTips";
  static constexpr const char* NOTIFY_UPDATE_OPACTIVITY_RED_TIPS = "NotifyUpdateOPActivityRedTips";

  enum class Type {
    None = 0,
    OpenFunc = 1,  ///< [feature id, …]; shows nothing
    LevelUp = 2,   ///< [old level, new level]; opens the level-up panel
    NewHero = 3,   ///< [hero id, flag]; stays queued for its reader
  };

  struct NotifyData {
    Type type = Type::None;
    engine::Value value;
  };

  bool init() { return true; }

  /// Queues a notification and, unless the queue is paused, plays it. Only the latest level-up is kept.
  void pushNotify(NotifyData notify);
  /// Plays and removes the oldest notification, of that type or of any.
  void playNotify(Type type);
  void playNotify();
  /// Plays one without touching the queue.
  void didNotify(const NotifyData& notify);
  bool hasNotify(Type type) const;
  /// The oldest of that type; of `Type::None` when there is none.
  NotifyData getNotify(Type type) const;
  void removeNotify(Type type);
  void cleanNotify(Type) {}
  void pauseNotify() { paused_ = true; }
  /// Does not play what was queued meanwhile.
  void resumeNotify() { paused_ = false; }

  // Red dots are counters. Ids below 1000 are features; the others are the server's (activities and the like).

  /// Counts one up and announces it.
  void pushNew(ViewFunc feature);
  /// Sets the counter to 1.
  void pushNew(uint16_t id, bool announce);
  /// Counts one down and announces it, if the id has a counter.
  void removeNew(uint16_t id);
  void removeNew(ViewFunc feature) { removeNew(markOf(feature)); }
  /// Sets an existing counter to 0, silently.
  void clearNew(uint16_t id);
  void clearNew(ViewFunc feature) { clearNew(markOf(feature)); }
  bool isNew(uint16_t id) const { return counterOf(id) > 0; }
  bool isNew(ViewFunc feature) const { return isNew(markOf(feature)); }
  void pushNewEvent();
  void proProtocolNotifyList(const msg::role::MessageSendNotifyList& list);

  /// Whether the feature has opened in this session.
  bool isNewOpenfunc(ViewFunc feature) const;
  /// Leaves the id with a counter, after which the server's list no longer raises it.
  bool isNewOperation(int id);
  bool isNewOperationTotal() const;

  // Whether a feature has something to collect or play. Until its model is loaded, the server's mark answers.
  bool isNewHero() const;
  bool isNewSoul() const;
  bool isNewChat() const;
  bool isNewArena() const;
  bool isNewRich() const;
  bool isNewFriends() const;
  bool isNewEscort() const;
  bool isNewTower() const;
  bool isNewTask() const;
  bool isNewCanGacha() const;
  bool isNewActivityWithSort(int sort) const;
  bool isNewActivity(int activityId) const;

  /// Whether the activity is open now (its closing second not included).
  static bool checkActivityTime(const ActivityCfg& activity);

 private:
  friend Singleton;
  NotifyMgr() = default;

  static uint16_t markOf(ViewFunc feature) { return static_cast<uint16_t>(feature); }
  int counterOf(uint16_t id) const;

  std::vector<NotifyData> queue_;  // oldest first
  std::vector<ViewFunc> openedFuncs_;
  std::map<uint16_t, int> counters_;
  bool paused_ = false;
};

namespace events {

/// A notification plays: the application shows what it says (a level-up opens the level-up panel).
struct NotificationPlayed {
  const NotifyMgr::NotifyData& notify;
};

}  // namespace events

}  // namespace velmora
