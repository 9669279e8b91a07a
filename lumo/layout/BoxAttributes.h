#pragma once

#include "lumo/lxml/AttrTable.h"

namespace lumo {

/// The layout attributes of boxes, for any class with their setters.
template <class W>
AttrTable<W> boxAttributes() {
  return {
      {"gap", &W::setGap},
      {"valign", &W::setVAlign},
      {"halign|align", &W::setHAlign},
      {"paddingleft", &W::setPaddingLeft},
      {"paddingright", &W::setPaddingRight},
      {"paddingtop", &W::setPaddingTop},
      {"paddingbottom", &W::setPaddingBottom},
  };
}

}  // namespace lumo
