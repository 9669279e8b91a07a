#pragma once
// The engine's actions, under the short name by which the screens and the battle's display write them.
#include "engine/action/Actions.h"

namespace velmora {
namespace act = engine::act;
}  // namespace velmora
