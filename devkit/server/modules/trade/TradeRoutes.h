#pragma once

#include "devkit/server/core/Routes.h"

/// The themes of the shop module.
namespace server {

void addBagRoutes(Routes& routes);
void addStoreRoutes(Routes& routes);
void addArenaStoreRoutes(Routes& routes);
void addGachaRoutes(Routes& routes);
void addVipRoutes(Routes& routes);

}  // namespace server
