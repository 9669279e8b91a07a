/*
 * Looks a property's name up in the config table and shows it outlined; only init sets the colour,
 * so one given later survives a change of type.
 */
#include "Classes/view/common/widget/label/PropLabel.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/view/common/QualityColors.h"

namespace velmora {

bool PropLabel::init(PropertyTypeEnum type) {
  if (!Label::init()) return false;
  enableOutline(kNameOutlineColor, kNameOutlineWidth);
  setTextColor(kPropertyNameColor);
  setType(type);
  return true;
}

void PropLabel::setType(PropertyTypeEnum type) {
  const PropertyCfg* property = cfgRow<PropertyCfg>(static_cast<int>(type));
  setString(property ? property->getName() : "");
}

}  // namespace velmora
