#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/app/PanelType.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"

namespace test {

class Journey;

/// Closes the panels on the stage, top first, and lets the screen beneath settle.
void closePanels(Journey& game);
/// What the screens that open a panel give it, as its registration names; a panel that takes it from another that
/// opens first is opened after that one and closed again.
engine::Value exampleArgument(Journey& game, velmora::PanelType type);
/// Opens every registered scene and panel whose place in the registry falls in `group` of `groups`, one at a time,
/// from the town, hands each to `check` with its name and its node, and goes back to the town. The start-up scenes,
/// which come with a launch, and the empty one are left out. The names of the screens that did not open come back.
std::vector<std::string> throughEveryScreen(Journey& game, int group, int groups,
                                            const std::function<void(const std::string&, engine::Node&)>& check);

}  // namespace test
