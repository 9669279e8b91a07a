#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::forge {

// The wording that the forging screens and the item card share.

/// A text of the group "view"/"equipment".
std::string text(std::string_view section, std::string_view key);
/// Shows one of those for a second.
void toast(std::string_view section, std::string_view key);

/// The name of an attribute, or of the power or level row.
std::string attrTitle(uint32_t id);
/// Drops a trailing colon, narrow or wide.
std::string withoutColon(std::string_view title);

/// "Attack+12", for the id of an extra attribute.
std::string extraText(uint32_t extraId, int value);
/// The same for what a gem gives; empty for an item that is no gem.
std::string gemBonusText(uint32_t gemCid);
/// 0 for an item that is no gem.
int gemLevel(uint32_t gemCid);
/// A gem as a hole shows it: "LV 3: Attack+25".
std::string gemLine(uint32_t gemCid);
/// What opens a closed gem hole.
std::string gemHoleCondition(uint32_t hole);
/// The picture of an open hole of that type; empty for an unknown type.
std::string gemTypePicture(int gemType);

/// An item's description, with its placeholders filled.
std::string itemDescription(uint32_t cid);

}  // namespace velmora::forge
