#pragma once

#include "devkit/server/core/Routes.h"

namespace msg::item {
class MessageUsePropRequest;
}

/// The themes of the hero module.
namespace server {

void addFormationRoutes(Routes& routes);
void addGrowthRoutes(Routes& routes);
void addDressRoutes(Routes& routes);

/// The use of an experience item, on the hero that the request's parameters name. Sends the pushes but no reply.
void feedHero(Call& call, const msg::item::MessageUsePropRequest& request);

}  // namespace server
