#pragma once

#include "devkit/server/core/Routes.h"

/// The themes of the item module that work on worn pieces and treasures.
namespace server {

void addEnhanceRoutes(Routes& routes);
void addExtraRoutes(Routes& routes);
void addGemRoutes(Routes& routes);
/// Feeding, awakening and returning treasures, and joining fragments into one.
void addTreasureRoutes(Routes& routes);
/// Raising a piece to its next quality.
void addUpgradeRoutes(Routes& routes);

}  // namespace server
