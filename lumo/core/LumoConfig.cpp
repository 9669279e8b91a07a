/*
 * Looks up font definitions by name or by their default mark; the pointers stay valid as fonts are
 * added, since a map never moves its elements.
 */
#include "lumo/core/LumoConfig.h"

namespace lumo {

const FontDef* LumoConfig::getFontDefWithName(const std::string& name) const {
  const auto found = fontDefs_.find(name);
  return found == fontDefs_.end() ? nullptr : &found->second;
}

const FontDef* LumoConfig::getDefaultFontDef() const {
  for (const auto& [name, font] : fontDefs_) {
    if (font.isDefault) return &font;
  }
  return nullptr;
}

}  // namespace lumo
