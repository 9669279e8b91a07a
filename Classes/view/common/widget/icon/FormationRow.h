#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "Classes/view/common/widget/icon/AvatarIcon.h"

namespace lumo {
class BaseBox;
}

namespace velmora {

class RoleBaseVO;

/// A hero of another player as his summary shows it: a still icon of its quality, with its level and stars.
AvatarIcon* stillHeroIcon(uint32_t heroId, uint32_t quality, uint32_t level, uint32_t stars);

/// The heroes of a player's summary in a row, in its order, at most `most` of them. A row filled again starts afresh.
void fillFormationRow(lumo::BaseBox& row, const RoleBaseVO& summary, size_t most = std::numeric_limits<size_t>::max());

}  // namespace velmora
