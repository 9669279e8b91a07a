/*
 * Reads the gap attributes of a tile box, after the base class has applied its own from the same
 * lists.
 */
#include "lumo/widget/TileBox.h"

namespace lumo {

void TileBox::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<TileBox> kAttributes{
      {"hgap", &TileBox::setHGap},
      {"vgap", &TileBox::setVGap},
  };
  BaseBox::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
