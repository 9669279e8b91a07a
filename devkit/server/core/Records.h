#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "devkit/server/core/Player.h"

/// How things start out: heroes, items and whole players.
namespace server {

/// The account that starts with a high level, many heroes and items, and every feature open.
inline constexpr const char* kVeteranAccount = "veteran";
/// A second such account, to play the group modes beside the first.
inline constexpr const char* kSecondVeteranAccount = "veteran2";
inline constexpr uint32_t kFirstHero = 10001;

Hero newHero(const velmora::RoleCfg& row);
/// Gives the hero, at level 1, the skills that its quality has opened, and returns those that are new.
std::vector<uint32_t> learnSkills(Hero& hero);
Item newItem(const velmora::ItemCfg& row, uint64_t entityId, uint32_t count);
/// Without an id yet.
Player newPlayer(const std::string& account, uint32_t zone, const std::string& name);
bool isVeteranAccount(const std::string& account);
/// One of the veteran accounts.
Player newVeteran(const std::string& account, uint32_t zone);
/// Marks every guide of the guide table finished; dialogues stay as they are.
void finishGuides(Player& player);
/// The veterans' names are kept free for them, though it is only made at its first login.
bool isVeteranName(const std::string& name);

/// Opens the features that the player's level has reached, and returns those that were closed.
std::vector<uint32_t> openFeatures(Player& player);
/// The features that the tables name: the rows of the feature table, and those that the levels open.
std::set<uint32_t> knownFeatures();
/// The most experience that a hero of a role of that level can have.
uint64_t heroExpLimit(uint32_t roleLevel);

}  // namespace server
