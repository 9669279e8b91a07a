#pragma once

#include <string>

#include "lumo/core/Types.h"

namespace lumo {

/// A font under the name by which layouts and code ask for it.
struct FontDef {
  std::string name;
  LabelType type = LabelType::Ttf;
  std::string fontFile;    ///< relative to the font directory
  bool isDefault = false;  ///< for labels that name no font
};

}  // namespace lumo
