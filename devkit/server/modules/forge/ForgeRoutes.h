#pragma once

#include "devkit/server/core/Routes.h"

/// The themes of the item module that work on worn pieces.
namespace server {

void addEnhanceRoutes(Routes& routes);
void addExtraRoutes(Routes& routes);
void addGemRoutes(Routes& routes);

}  // namespace server
