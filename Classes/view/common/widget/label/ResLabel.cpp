/*
 * Turns a resource type and an id into a name and a colour by looking in the one table that
 * belongs to the type.
 */
#include "Classes/view/common/widget/label/ResLabel.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/view/common/QualityColors.h"

namespace velmora {

bool ResLabel::init(ResType type, uint32_t id) {
  if (!Label::init()) return false;
  enableOutline(kNameOutlineColor, kNameOutlineWidth);
  setRes(type, id);
  return true;
}

void ResLabel::setRes(ResType type, uint32_t id) {
  const auto row = static_cast<int>(id);
  // A table is read only if the type matches, so item 5 cannot show hero 5's name; a missing row
  // falls through to the empty text.
  if (const RoleCfg* hero = type == ResType::Hero ? cfgRow<RoleCfg>(row) : nullptr) {
    setString(hero->getName());
    setTextColor(getColorWithHeroQuality(hero->getQuality()));
  } else if (const ItemCfg* item = type == ResType::Item ? cfgRow<ItemCfg>(row) : nullptr) {
    setString(item->getName());
    setTextColor(getColorWithItemQuality(item->getQuality()));
  } else if (const PropertyCfg* property = type == ResType::Property ? cfgRow<PropertyCfg>(row) : nullptr) {
    setString(property->getName());
    setTextColor(kPropertyNameColor);
  } else {
    // The colour stays as it was.
    setString("");
  }
}

}  // namespace velmora
