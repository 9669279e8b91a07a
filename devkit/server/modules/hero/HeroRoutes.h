#pragma once

#include "devkit/server/core/Routes.h"

namespace msg::item {
class MessageUsePropRequest;
}

/// What the hero module lends to others.
namespace server {

/// The use of an experience item, on the hero that the request's parameters name. Sends the pushes but no reply.
void feedHero(Call& call, const msg::item::MessageUsePropRequest& request);

}  // namespace server
