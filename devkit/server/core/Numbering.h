#pragma once

#include <cstdint>
#include <span>

/// The server's own shared numberings, its daily counters and the fields of a saved player, are cut into blocks: one
/// for each module, named after it, with room to grow, and reserved ahead for the features still to come. A module
/// takes its next number from its own block, by name, and a module that is not foreseen here the next free block, so
/// modules written side by side never take the same number. What is stored keeps its number for good: the first
/// modules keep the numbers that they had, and those whose numbers lie packed together go on in a second block.
namespace server {

/// A run of numbers that belongs to one module.
struct Block {
  uint32_t first;
  uint32_t size;

  /// The number at that place of the block. Past its end the program does not compile.
  consteval uint32_t operator[](uint32_t index) const {
    if (index >= size) throw "a block has no number at that place";
    return first + index;
  }
  constexpr bool holds(uint32_t number) const { return number >= first && number - first < size; }
  constexpr bool overlaps(const Block& other) const {
    return first < other.first + other.size && other.first < first + size;
  }
};

/// Whether no two blocks of a numbering share a number.
constexpr bool apart(std::span<const Block> blocks) {
  for (size_t one = 0; one < blocks.size(); ++one) {
    for (size_t other = one + 1; other < blocks.size(); ++other) {
      if (blocks[one].overlaps(blocks[other])) return false;
    }
  }
  return true;
}

/// The daily counters, which the day change clears (`Player::today`). Those of msg::DoneType, which the client knows
/// too, lie below 100.
namespace daily {

inline constexpr Block kProtocol{1, 99};
inline constexpr Block kLevels{100, 10};
inline constexpr Block kArena{110, 10};
inline constexpr Block kTower{120, 10};
inline constexpr Block kWorldBoss{130, 10};
inline constexpr Block kGuard{140, 10};
inline constexpr Block kEscort{150, 10};
inline constexpr Block kTeamBattle{160, 10};
inline constexpr Block kActivities{170, 10};
inline constexpr Block kQuests{180, 3};
inline constexpr Block kFriends{183, 2};
inline constexpr Block kQuiz{185, 3};
inline constexpr Block kDiceBoard{190, 10};
inline constexpr Block kOperation{200, 10};  ///< the operation activities
inline constexpr Block kSevenDayLogin{210, 10};
inline constexpr Block kDevelopmentScenes{220, 10};
inline constexpr Block kGarden{230, 10};
inline constexpr Block kSignIn{240, 10};
inline constexpr Block kMoreQuests{250, 10};
inline constexpr Block kMoreFriends{260, 10};
inline constexpr Block kMoreQuiz{270, 10};
inline constexpr Block kHotPot{280, 10};
inline constexpr Block kMail{290, 10};
inline constexpr Block kShop{300, 10};
inline constexpr Block kHeroes{310, 10};
inline constexpr Block kForging{320, 10};
inline constexpr Block kChat{330, 10};
// The next free block begins at 340.

inline constexpr Block kAll[] = {
    kProtocol,   kLevels,  kArena,      kTower,       kWorldBoss, kGuard,     kEscort,        kTeamBattle,
    kActivities, kQuests,  kFriends,    kQuiz,        kDiceBoard, kOperation, kSevenDayLogin, kDevelopmentScenes,
    kGarden,     kSignIn,  kMoreQuests, kMoreFriends, kMoreQuiz,  kHotPot,    kMail,          kShop,
    kHeroes,     kForging, kChat};
static_assert(apart(kAll));

}  // namespace daily

inline constexpr uint32_t kLevelPurchases = daily::kLevels[0];
inline constexpr uint32_t kActivityEntries = daily::kActivities[0];  ///< this and the next two by activity
inline constexpr uint32_t kActivityPurchases = daily::kActivities[1];
/// The number of the hot pot's play that the player has begun and not yet reported: the entries counted so far plus
/// one. A play is counted as an entry when its score comes in.
inline constexpr uint32_t kHotPotBegun = daily::kActivities[2];
inline constexpr uint32_t kQuestGoals = daily::kQuests[0];        ///< by goal of the Task table
inline constexpr uint32_t kQuestsHandedIn = daily::kQuests[1];    ///< by daily quest
inline constexpr uint32_t kQuestStagesDrawn = daily::kQuests[2];  ///< by stage of the activity points
inline constexpr uint32_t kFriendGifts = daily::kFriends[0];      ///< strength given to friends
inline constexpr uint32_t kFriendDraws = daily::kFriends[1];      ///< strength drawn from friends' gifts
inline constexpr uint32_t kTowerRewardTaken = daily::kTower[0];   ///< the daily reward of the tower
inline constexpr uint32_t kTowerRobs = daily::kTower[1];
inline constexpr uint32_t kEscortsStarted = daily::kEscort[0];
inline constexpr uint32_t kCargoRefreshes = daily::kEscort[1];
inline constexpr uint32_t kCargoRobs = daily::kEscort[2];
inline constexpr uint32_t kCargoScouts = daily::kEscort[3];
inline constexpr uint32_t kEscortHelpsGiven = daily::kEscort[4];  ///< kept by the helper: voyages and revenges helped
inline constexpr uint32_t kQuizRight = daily::kQuiz[0];
inline constexpr uint32_t kQuizWrong = daily::kQuiz[1];
inline constexpr uint32_t kQuizDrawn = daily::kQuiz[2];  ///< the got flag: bit n for the milestone of n right answers
/// What the quiz's milestone packs gave today, by the resource's kind << 28 | its id.
inline constexpr uint32_t kQuizPacksWon = daily::kMoreQuiz[0];
inline constexpr uint32_t kDiceThrows = daily::kDiceBoard[0];  ///< free throws of the dice board used, bombs included
inline constexpr uint32_t kDiceControlled = daily::kDiceBoard[1];  ///< controlled dice, free and bought
inline constexpr uint32_t kDiceRegained = daily::kDiceBoard[2];    ///< throws given back by spare dice
inline constexpr uint32_t kDiceFinished = daily::kDiceBoard[3];    ///< the board was finished today

/// The key of a counter in `saved::Player::daily`.
constexpr uint64_t dailyKey(uint32_t counter, uint32_t subject = 0) { return uint64_t{counter} << 32 | subject; }

/// The field numbers of `saved::Player` (schema/saved.proto). A module keeps what it saves in a message of its own,
/// under one field of its block; the blocks leave room for more.
namespace fields {

inline constexpr Block kIdentity{1, 9};    ///< id, account, zone, name, created, last_login
inline constexpr Block kRole{10, 10};      ///< properties, strength_time, skill_point_time, features
inline constexpr Block kDaily{20, 10};     ///< day, daily, days_online
inline constexpr Block kHeroes{30, 10};    ///< heroes, leader, formation, soul
inline constexpr Block kItems{40, 10};     ///< items, last_entity
inline constexpr Block kStory{50, 10};     ///< story
inline constexpr Block kGuidance{60, 10};  ///< guidance
inline constexpr Block kTrade{70, 10};     ///< trade
inline constexpr Block kGiftCodes{80, 1};  ///< gift_tickets
inline constexpr Block kBattle{81, 1};     ///< battle
inline constexpr Block kQuests{82, 1};     ///< quests
inline constexpr Block kMail{83, 2};       ///< mails, last_mail
inline constexpr Block kSignIn{95, 1};     ///< sign_in
inline constexpr Block kGarden{96, 1};     ///< garden
inline constexpr Block kArena{100, 10};
inline constexpr Block kTower{110, 10};
inline constexpr Block kWorldBoss{120, 10};
inline constexpr Block kGuard{130, 10};
inline constexpr Block kEscort{140, 10};
inline constexpr Block kTeamBattle{150, 10};
inline constexpr Block kDiceBoard{160, 10};
inline constexpr Block kOperation{170, 10};  ///< the operation activities
inline constexpr Block kSevenDayLogin{180, 10};
inline constexpr Block kDevelopmentScenes{190, 10};
inline constexpr Block kMoreBattle{200, 10};
inline constexpr Block kMoreQuests{210, 10};
inline constexpr Block kMoreMail{220, 10};
inline constexpr Block kMoreSignIn{230, 10};
inline constexpr Block kMoreGarden{240, 10};
inline constexpr Block kSocial{250, 10};
inline constexpr Block kQuiz{260, 10};
inline constexpr Block kHotPot{270, 10};
inline constexpr Block kChat{280, 10};
inline constexpr Block kMailWaiting{900, 10};  ///< waiting_mails, in a block set apart for it
// The next free block begins at 290.

inline constexpr Block kAll[] = {kIdentity,   kRole,       kDaily,     kHeroes,     kItems,         kStory,
                                 kGuidance,   kTrade,      kGiftCodes, kBattle,     kQuests,        kMail,
                                 kSignIn,     kGarden,     kArena,     kTower,      kWorldBoss,     kGuard,
                                 kEscort,     kTeamBattle, kDiceBoard, kOperation,  kSevenDayLogin, kDevelopmentScenes,
                                 kMoreBattle, kMoreQuests, kMoreMail,  kMoreSignIn, kMoreGarden,    kSocial,
                                 kQuiz,       kHotPot,     kChat,      kMailWaiting};
static_assert(apart(kAll));

}  // namespace fields

}  // namespace server
