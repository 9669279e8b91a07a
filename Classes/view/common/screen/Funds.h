#pragma once

#include <cstdint>
#include <string>

#include "Classes/model/vo/PrizeRes.h"

/// Each says whether the player can pay, and shows the shortage dialog when not: `if (!checkCoins(price)) return;`.
/// An empty message is the dialog's own.
namespace velmora {

bool checkCoins(uint64_t price, const std::string& message = {});
bool checkMoney(uint64_t price, const std::string& message = {});
/// Only coins and money have a dialog; any other currency passes, and is left to the server.
bool checkFunds(PropertyTypeEnum currency, uint64_t price, const std::string& message = {});

/// The two dialogs alone, for a shortage that the model has found.
void showCoinsShort(const std::string& message = {});
void showMoneyShort(const std::string& message = {});

}  // namespace velmora
