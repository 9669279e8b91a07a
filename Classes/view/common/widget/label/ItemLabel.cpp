/*
 * Shows an item's name through setRes and remembers the row that setCid put there, so that asking
 * for it again does nothing.
 */
#include "Classes/view/common/widget/label/ItemLabel.h"

#include "Classes/base/util/Numbers.h"
#include "Classes/model/vo/item/BaseItemVO.h"
#include "Classes/view/common/QualityColors.h"

namespace velmora {

ItemLabel* ItemLabel::create(uint32_t cid) {
  ItemLabel* label = create();
  if (label) label->setCid(cid);
  return label;
}

ItemLabel* ItemLabel::create(const BaseItemVO* item) {
  ItemLabel* label = create();
  if (label) label->setData(item);
  return label;
}

void ItemLabel::setCid(uint32_t cid) {
  // An empty shownRow_ differs from every id, so the first call and one after setData both go
  // through.
  if (std::exchange(shownRow_, cid) != cid) setRes(ResType::Item, cid);
}

void ItemLabel::setData(const BaseItemVO* item) {
  if (!item || item->getCid() == shownRow_) return;
  // The colour is about to become the item's own, so a later setCid with the same id must put the
  // table's colour back.
  shownRow_.reset();
  setRes(ResType::Item, item->getCid());
  setTextColor(getColorWithItemQuality(static_cast<int>(item->getQuality())));
}

void ItemLabel::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  static const lumo::AttrTable<ItemLabel> kAttributes{
      {"cid",
       [](ItemLabel& label, const lumo::Attr& attr) { label.setCid(rules::truncate<uint32_t>(attr.as<float>())); }},
  };
  Label::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace velmora
