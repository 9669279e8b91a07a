/*
 * Shows a hero's or an item's name inside rich text, as a node around one label that the owner
 * makes. setId finds the player's own hero or item and passes its values on to setCid, which looks
 * the name up in the config table, and to setQuality, which picks the colour. RichLabel reads the
 * node's size when it fills a line, so the name must be set before that.
 */
#include "Classes/view/common/widget/rich/RichLabelName.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "engine/text/Label.h"

namespace velmora {
namespace {

template <class Record>
std::string nameOf(uint32_t cid) {
  const Record* row = cfgRow<Record>(static_cast<int>(cid));
  return row ? row->getName() : "";
}

}  // namespace

bool RichLabelName::init(const RichLabel* owner, Type type) {
  // RichLabel::layout positions nodes by their centre.
  setAnchorPoint(engine::kAnchorMiddle);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  // label_ stays null, which showName and showColor take as nothing to do.
  if (type == Type::Image) return true;

  label_ = owner->createLabelWithAttributes();
  label_->ignoreAnchorPointForPosition(true);
  // Replaces the text's own colour, so a name that is given no quality stays white.
  label_->setTextColor(Color::kWhite);  // the lowest quality
  addChild(label_);
  return true;
}

void RichLabelName::showName(const std::string& name) {
  if (!label_) return;
  label_->setString(name);
  // Without this the node would have no width, and the text after it would be drawn over the name.
  setContentSize(label_->getContentSize());
}

void RichLabelName::showColor(Color color) {
  if (label_) label_->setTextColor(color);
}

void RichLabelHero::setId(uint32_t heroId) {
  const HeroVO* hero = heroes().findHeroByID(heroId);
  if (!hero) return;
  setCid(hero->getHeroId());
  setQuality(hero->getQuality());
}

void RichLabelHero::setCid(uint32_t cid) { showName(nameOf<RoleCfg>(cid)); }
void RichLabelHero::setQuality(HeroQualityEnum quality) { showColor(getColorWithHeroQuality(quality)); }

void RichLabelItem::setId(uint64_t entityId) {
  const BaseItemVO* item = bag().getItemForEntityID(entityId);
  if (!item) return;
  setCid(item->getCid());
  setQuality(static_cast<ItemQualityEnum>(item->getQuality()));
}

void RichLabelItem::setCid(uint32_t cid) { showName(nameOf<ItemCfg>(cid)); }
void RichLabelItem::setQuality(ItemQualityEnum quality) { showColor(getColorWithItemQuality(quality)); }

}  // namespace velmora
