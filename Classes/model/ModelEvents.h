#pragma once

#include <cstdint>

/// What the models announce to the application (see Classes/base/Events.h), which acts on it at once: the requests that
/// a model needs sent, the moments that move the newcomer guide on, and the changes that the regeneration timer
/// follows. The models know neither the network layer nor the application.
namespace velmora::events {

// Requests that a model needs, each sent as it is raised.

/// A task has reached its goal and gives nothing to claim: it is handed in without a word.
struct RewardlessTaskDone {
  uint32_t questId = 0;
};
/// The master of a tower floor is wanted.
struct FloorMasterWanted {
  uint32_t floor = 0;
};
/// The escort's cargo is wanted, for a voyage under way.
struct CargoWanted {};
/// The player has confirmed a purchase of strength.
struct StrengthPurchaseConfirmed {};
/// The friend list is out of date.
struct FriendListWanted {};
// The friends' "all at once" chains: the next invitation to answer, friend to give strength to, gift to draw.
struct InvitationAnswerDue {
  uint64_t roleId = 0;
  bool accept = false;
};
struct StrengthGiftDue {
  uint64_t roleId = 0;
};
struct StrengthDrawDue {
  uint64_t roleId = 0;
};

// The newcomer guide.

/// A chapter has more levels passed than before: the next guide may start.
struct ChapterAdvanced {};
/// The role has gained a level: the next guide may start.
struct RoleLevelGained {};
/// A chapter's record has been taken in: the running guide may have reached its goal.
struct ChapterTaken {};

// The regeneration timer.

/// The role's details have come: the timer service must exist.
struct RoleDetailTaken {};
/// The role's strength has changed.
struct StrengthChanged {};
/// A skill point has been spent from the cap, so the points grow back from now.
struct SkillPointsRegrowing {};

}  // namespace velmora::events
