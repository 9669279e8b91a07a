#pragma once

#include <cstdint>

namespace velmora::rules {

// Each takes what has been bought so far today, and gives the price of the next one.

int strengthPrice(uint32_t bought);
int skillPointPrice(uint32_t bought);
int arenaFightPrice(uint32_t bought);
int cargoRefreshPrice(uint32_t refreshed);
int cargoDetectPrice(uint32_t detected);
int escortInspirePrice(uint32_t inspired);
int bossInspirePrice(uint32_t inspired);
int bossRevivePrice(uint32_t revived);
/// Counts the controlled dice beyond the free ones.
int controlledDiePrice(uint32_t bought);

/// The game coin for one throw on a floor of the dice board; 0 for an unknown floor.
int diceThrowPrice(uint32_t floor);

/// Money paid for game coin.
struct Exchange {
  int money = 0;
  int gameCoin = 0;
};

/// The day's exchange with that number, from 1.
Exchange exchangeAt(int number);
/// The next `count` exchanges together, after `done` today.
Exchange exchangeTotal(int done, int count);

}  // namespace velmora::rules
