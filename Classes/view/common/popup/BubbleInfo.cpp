/*
 * Builds one bubble from a layout and animates it once. Both `init` overloads end in the one that
 * takes `Parameters`; the typed one first looks up a config row for the name, quality and icon.
 * `updateUI` then fills the layout. `play` reads the duration as it starts, so that has to be set
 * before, while the callback is read only when the animation ends.
 */
#include "Classes/view/common/popup/BubbleInfo.h"

#include "Classes/base/Actions.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"

namespace velmora {

bool BubbleInfo::init(Type type, uint32_t id, int count, const std::string& text) {
  const auto key = static_cast<int>(id);
  Parameters parameters{.count = count, .text = text};

  if (const ItemCfg* item = type == Type::Item ? cfgRow<ItemCfg>(key) : nullptr) {
    parameters.name = item->getName();
    parameters.quality = item->getQuality();
    // The id is passed on only when an item row was found; an unknown item falls through to the
    // last return with id 0, name empty.
    return init(parameters, id);
  }
  if (const PropertyCfg* property = type == Type::Property ? cfgRow<PropertyCfg>(key) : nullptr) {
    parameters.name = property->getName();
    parameters.icon = IconStyle::resPicture(property->getBack_ico());
    parameters.quality = static_cast<int>(ItemQualityEnum::Blue);
  }
  return init(parameters);
}

bool BubbleInfo::init(const Parameters& parameters, uint32_t itemId) {
  body_ = velmora::Layout("widget/bubble_item.xml");
  if (!Box::init() || !body_.getRoot()) return false;
  addWidget(body_.getRoot());
  updateUI(itemId, parameters);
  return true;
}

void BubbleInfo::updateUI(uint32_t itemId, const Parameters& parameters) {
  const auto showLine = [this](std::string_view id, const std::string& text) {
    body_.setShown(id, !text.empty());
    body_.setText(id, text);
  };
  const std::string amount = std::to_string(parameters.count);

  showIcon(itemId, parameters);
  showLine("item_name", parameters.name);
  // A count of 0 gives an empty text, which hides the line. A negative count skips `countMark`, so
  // -5 shows as "-5".
  showLine("item_num", parameters.count == 0 ? "" : parameters.count > 0 ? countMark(parameters.count) : amount);
  showLine("tips_info", parameters.text);

  const Color color = getColorWithItemQuality(parameters.quality);  // treasures share the items' colours
  body_.setTextColor("item_name", color);
  body_.setTextColor("item_num", color);
}

void BubbleInfo::showIcon(uint32_t itemId, const Parameters& parameters) {
  body_.setShown("box_item", itemId != 0 || !parameters.icon.empty());
  auto* icon = body_.find<ItemIcon>("item");
  if (!icon) return;

  if (itemId != 0) {
    icon->setCid(static_cast<int>(itemId));
  } else if (!parameters.icon.empty()) {
    icon->setIcon(parameters.icon);
    icon->setQuality(parameters.quality);
  }
}

void BubbleInfo::play() {
  setVisible(true);
  setOpacity(0);
  // At 1.5 seconds, the fade-in takes 0.15 and the rise 1.35. The fade-out waits 0.75 into the
  // rise and lasts 0.6, so both end together.
  engine::Action* rise = act::easeOut(act::moveBy(duration_ * 0.9f, {0, kRise}), 2);
  engine::Action* fade = act::sequence(act::delay(duration_ * 0.5f), act::easeIn(act::fadeOut(duration_ * 0.4f), 2));
  runAction(act::sequence(act::fadeIn(duration_ * 0.1f), act::spawn(rise, fade), act::hide(), act::call([this] {
                            // The callback may remove the bubble from its parent, so this handle
                            // keeps it alive until the call returns.
                            const Handle<BubbleInfo> alive = this;
                            if (callfunc_) callfunc_(this);
                          })));
}

}  // namespace velmora
