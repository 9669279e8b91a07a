#pragma once

#include "devkit/server/core/Routes.h"

/// The forging requests of the item module.
namespace server {

/// Feeding, awakening and returning treasures, and joining fragments into one.
void addTreasureRoutes(Routes& routes);
/// Raising a piece to its next quality.
void addUpgradeRoutes(Routes& routes);

}  // namespace server
